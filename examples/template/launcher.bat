REM 指示した点に円を描き、その座標を記入します @PROJECT_NAME@
@echo off
REM #jww
REM #cd
REM #1 円の中心を指示してください
REM #e
"%~dp0@PROJECT_NAME@.exe"
