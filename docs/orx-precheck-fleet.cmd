@echo off
rem Runs the ORX prerequisite check on this PC without a window and keeps its JSON result
rem on a share as <computer name>.json; for a software-distribution tool or a computer
rem start-up script:
rem
rem   orx-precheck-fleet.cmd \\fileserver\precheck-results
rem
rem orx-precheck.exe and OrxConfig.ini lie beside this script (the distribution package,
rem or a share that may be read-only). They are copied into a local folder first, as the
rem program refreshes OrxConfig.ini and writes its report <computer name>.txt beside
rem itself; the computer (or the user the tool runs as) needs write access to the results
rem share. Run it with administrator rights (SYSTEM, as start-up scripts and most
rem distribution tools run). PRECHECK_DIR, when set, names another local folder.
rem
rem The PC is judged by the OrxConfig.ini that lies beside this script (--no-download), so
rem that every PC of one rollout is judged by the same requirements. PRECHECK_DOWNLOAD=1
rem lets the program first fetch the current file from the product's server instead, as a
rem single run does; the result's "requirements" then says whether that worked.
rem
rem Exit code: the program's (0 passed, 1 to 68 the failing check's code, 100 to 103 see
rem the README; 102 also when the JSON result could not be written to the share);
rem 2 without a results folder, 3 when the local folder could not be made.
setlocal
set "RESULTS=%~1"
if "%RESULTS%"=="" (
  echo Usage: %~nx0 RESULTS-FOLDER 1>&2
  exit /b 2
)
if "%PRECHECK_DIR%"=="" set "PRECHECK_DIR=%ProgramData%\ORX Prerequisite Check"
if not exist "%PRECHECK_DIR%\" mkdir "%PRECHECK_DIR%"
rem Checked by what is there afterwards: some command interpreters report a copy that
rem worked as failed. Old copies go first, so they cannot stand in for new ones.
del /f /q "%PRECHECK_DIR%\orx-precheck.exe" "%PRECHECK_DIR%\OrxConfig.ini" 2>nul
copy /y "%~dp0orx-precheck.exe" "%PRECHECK_DIR%\" >nul
copy /y "%~dp0OrxConfig.ini" "%PRECHECK_DIR%\" >nul
if not exist "%PRECHECK_DIR%\orx-precheck.exe" exit /b 3
if not exist "%PRECHECK_DIR%\OrxConfig.ini" exit /b 3
rem A result left from an earlier run must not pass for this one's when this one writes none.
del /f /q "%RESULTS%\%COMPUTERNAME%.json" 2>nul
set "DOWNLOAD=--no-download"
if "%PRECHECK_DOWNLOAD%"=="1" set "DOWNLOAD="
rem --json runs the terminal front end without pauses; start /wait hands on the exit code.
start "" /b /wait "%PRECHECK_DIR%\orx-precheck.exe" --console %DOWNLOAD% --json "%RESULTS%\%COMPUTERNAME%.json"
exit /b %ERRORLEVEL%
