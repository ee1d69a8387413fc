; The per-user setup program: installs a staged Wordmere folder into the user's programs folder, without elevation.
; Made by tools/make_setup.sh, which defines STAGE (a folder laid out like the zip's Wordmere), LICENCE (the
; dictionary's notices in one file), ICON, OUTFILE and, for a 64-bit test build, TARGET.

!ifndef STAGE
  !error "STAGE, LICENCE, ICON and OUTFILE must be defined"
!endif
!ifdef TARGET
  Target ${TARGET}
!else
  Unicode true
!endif

!define VERSION "1.4.7"
!define PUBLISHER "Wordmere"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Wordmere"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
; The main window's class (IDS_WINDOW_CLASS) and File > Exit (IDM_EXIT): its close box only minimises.
!define WINDOW_CLASS "WIN32VERSION_10"
!define IDM_EXIT 105
; Exit codes of a silent run beside NSIS's own 0 (done), 1 (cancelled) and 2 (aborted).
!define EXIT_STILL_RUNNING 3

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

Name "Wordmere ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Wordmere"
SetCompressor /SOLID lzma
ShowInstDetails show
BrandingText "Wordmere ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Wordmere"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "Wordmere ${VERSION} Setup"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "LegalCopyright" "Wordmere; dictionary data: FreeDict, GNU GPL 2 or later"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_LICENSEPAGE_TEXT_TOP "The bundled English-Italian dictionary is FreeDict data under the GNU GPL 2 or later:"
; A notice of the data's licence, not an agreement: the GPL asks nothing of those who only use the data.
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Setup installs these notices beside the dictionary, in the Articles folder. Click Next to continue."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!define MUI_FINISHPAGE_RUN "$INSTDIR\wordmere.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start Wordmere"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENCE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Var RemoveUserData

; Asks every running Wordmere to end through File > Exit and waits a while for its window to go. A copy that
; stays: a message with Retry in a dialog run, exit code EXIT_STILL_RUNNING in a silent one, never a wait for ever.
!macro CLOSE_RUNNING_PROGRAM un
Function ${un}CloseRunningProgram
  Push $0
  Push $1
  retry:
    StrCpy $1 0
    ${Do}
      FindWindow $0 "${WINDOW_CLASS}"
      ${If} $0 == 0
        Pop $1
        Pop $0
        Return
      ${EndIf}
      ${If} $1 == 0
        DetailPrint "Asking the running Wordmere to end"
      ${EndIf}
      SendMessage $0 ${WM_COMMAND} ${IDM_EXIT} 0 /TIMEOUT=2000
      Sleep 250
      IntOp $1 $1 + 1
    ${LoopUntil} $1 >= 40
    ${If} ${Silent}
      SetErrorLevel ${EXIT_STILL_RUNNING}
      Quit
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Wordmere is still running and did not end when asked.$\r$\n$\r$\nEnd it with File > Exit (or Exit on its notification-area icon), then choose Retry." IDRETRY retry
    Abort "Wordmere is still running."
FunctionEnd
!macroend
!insertmacro CLOSE_RUNNING_PROGRAM ""
!insertmacro CLOSE_RUNNING_PROGRAM "un."

Section "Wordmere"
  Call CloseRunningProgram
  SetOutPath "$INSTDIR"
  ; Only the program's own files: Configuration.dat, the user's MyArticles_*.dat and added language packs stay.
  File "${STAGE}\wordmere.exe"
  File "${STAGE}\README.txt"
  File "${STAGE}\Hunspell.txt"
  SetOutPath "$INSTDIR\Help"
  File "${STAGE}\Help\Help.EN.html"
  SetOutPath "$INSTDIR\Articles"
  File "${STAGE}\Articles\Articles_English_Italian.dat"
  File "${STAGE}\Articles\Articles_Italian_English.dat"
  File "${STAGE}\Articles\FreeDict-eng-ita.txt"
  File "${STAGE}\Articles\FreeDict-ita-eng.txt"
  ; Earlier versions shipped Hunspell files for English, which would now only cost memory.
  Delete "$INSTDIR\Articles\Forms_English.aff"
  Delete "$INSTDIR\Articles\Forms_English.dic"
  File "${STAGE}\Articles\Forms_English.exc"
  File "${STAGE}\Articles\Forms_English.lem"
  File "${STAGE}\Articles\Notice_Forms_English.txt"
  File "${STAGE}\Articles\Forms_Italian.aff"
  File "${STAGE}\Articles\Forms_Italian.dic"
  File "${STAGE}\Articles\Forms_Italian.exc"
  File "${STAGE}\Articles\Notice_Forms_Italian.txt"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  SetShellVarContext current
  CreateShortcut "$SMPROGRAMS\Wordmere.lnk" "$INSTDIR\wordmere.exe" "" "$INSTDIR\wordmere.exe" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Wordmere"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\wordmere.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Function un.onInit
  ; /REMOVEUSERDATA removes the settings, the user's own articles and added language packs in a silent run too.
  StrCpy $RemoveUserData 0
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/REMOVEUSERDATA" $1
  ${IfNot} ${Errors}
    StrCpy $RemoveUserData 1
  ${EndIf}
FunctionEnd

; Deletes the "Load on System start" values under `root` that the program wrote for this installation: named
; English<Language>Dictionary and pointing at this folder's wordmere.exe. Others are never touched.
!macro REMOVE_RUN_VALUES root
  StrCpy $0 0
  ${Do}
    ClearErrors
    EnumRegValue $1 ${root} "${RUN_KEY}" $0
    ${If} ${Errors}
    ${OrIf} $1 == ""
      ${Break}
    ${EndIf}
    StrCpy $2 $1 7
    StrCpy $3 $1 "" -10
    ReadRegStr $4 ${root} "${RUN_KEY}" $1
    ${If} $2 S== "English"
    ${AndIf} $3 S== "Dictionary"
    ${AndIf} $4 == "$INSTDIR\wordmere.exe"
      DeleteRegValue ${root} "${RUN_KEY}" $1
      ; The next value now has this index.
    ${Else}
      IntOp $0 $0 + 1
    ${EndIf}
  ${Loop}
!macroend

Section "Uninstall"
  Call un.CloseRunningProgram
  ${IfNot} ${Silent}
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "Remove your settings, your own articles and the language packs you added as well?$\r$\n$\r$\nChoose No to keep them in $INSTDIR for a later installation." IDNO keep
    StrCpy $RemoveUserData 1
    keep:
  ${EndIf}

  !insertmacro REMOVE_RUN_VALUES HKCU
  !insertmacro REMOVE_RUN_VALUES HKLM

  Delete "$INSTDIR\wordmere.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\Hunspell.txt"
  Delete "$INSTDIR\Help\Help.EN.html"
  RMDir "$INSTDIR\Help"
  Delete "$INSTDIR\Articles\Articles_English_Italian.dat"
  Delete "$INSTDIR\Articles\Articles_Italian_English.dat"
  Delete "$INSTDIR\Articles\FreeDict-eng-ita.txt"
  Delete "$INSTDIR\Articles\FreeDict-ita-eng.txt"
  Delete "$INSTDIR\Articles\Forms_English.exc"
  Delete "$INSTDIR\Articles\Forms_English.lem"
  Delete "$INSTDIR\Articles\Notice_Forms_English.txt"
  Delete "$INSTDIR\Articles\Forms_Italian.aff"
  Delete "$INSTDIR\Articles\Forms_Italian.dic"
  Delete "$INSTDIR\Articles\Forms_Italian.exc"
  Delete "$INSTDIR\Articles\Notice_Forms_Italian.txt"
  ${If} $RemoveUserData == 1
    Delete "$INSTDIR\Configuration.dat"
    Delete "$INSTDIR\Articles\MyArticles_*.dat"
    Delete "$INSTDIR\Articles\Articles_*.dat"
    Delete "$INSTDIR\Articles\Notice_*.txt"
    Delete "$INSTDIR\Articles\Forms_*.*"
  ${EndIf}
  RMDir "$INSTDIR\Articles"
  Delete "$INSTDIR\uninstall.exe"
  ; Only when empty: files the user put there stay.
  RMDir "$INSTDIR"

  SetShellVarContext current
  Delete "$SMPROGRAMS\Wordmere.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
