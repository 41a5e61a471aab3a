REM 斜め寸法線を連続作図します（前回の設定で・Shiftで設定画面）k482
@echo off
REM #jww
REM #cd
REM #1 計測する始点を指示してください
REM #2 計測する終点を指示してください
REM #3 寸法線の位置を指示してください
REM #4 寸法値の位置を指示してください
REM #hr
REM #e
"%~dp0k482.exe" /q
