REM 斜め寸法線を直列に作図します（点を続けて指示・Shiftで設定画面）k482
@echo off
REM #jww
REM #cd
REM #1 計測する最初の点を指示してください
REM #2 寸法線の位置（最初の点の寸法補助線が寸法線と交わる点）を指示してください
REM #3# 次に計測する点を順に指示してください
REM #hr
REM #e
"%~dp0k482.exe" /chain /q
