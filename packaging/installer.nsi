; The per-user installer of Norvalex: no elevation, into the user's
; %LOCALAPPDATA%\Programs\Norvalex, which the user can write (the program keeps
; Norvalex.ini and undo\ beside itself). build-packages.sh defines VERSION,
; VERSION_QUAD, FILES_DIR (the generated file lists) and OUTFILE.
; A 64-bit installer for a 64-bit program (it also runs where 32-bit
; programs cannot, such as a 64-bit-only Wine).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "MUI2.nsh"
!include "FileFunc.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Norvalex"
!define USER_CLASSES "Software\Classes"

Name "Norvalex ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Norvalex"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Norvalex ${VERSION}"

!define MUI_ICON "${NSISDIR}\Contrib\Graphics\Icons\modern-install.ico"
!define MUI_UNICON "${NSISDIR}\Contrib\Graphics\Icons\modern-uninstall.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\Norvalex.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "Norvalex"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "Norvalex"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "Norvalex ${VERSION} setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION_QUAD}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION_QUAD}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "Norvalex authors"

Function .onInit
  SetShellVarContext current
FunctionEnd

Function un.onInit
  SetShellVarContext current
FunctionEnd

; Installing over an earlier version replaces the program's files only;
; Norvalex.ini and undo\ stay as they are.
Section "Norvalex"
  !include "${FILES_DIR}\install_files.nsh"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Norvalex.lnk" "$INSTDIR\Norvalex.exe" "" "$INSTDIR\Norvalex.exe" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Norvalex"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Norvalex"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Norvalex.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Removes the Explorer item of folders or drives (Settings > Register
; Shortcuts) when it starts this copy, not another one.
!macro RemoveVerbOfThisCopy KIND
  ReadRegStr $0 HKCU "${USER_CLASSES}\${KIND}\shell\Norvalex\command" ""
  StrCpy $1 '"$INSTDIR\Norvalex.exe"'
  StrLen $2 $1
  StrCpy $0 $0 $2
  StrCmp $0 $1 0 +2
    DeleteRegKey HKCU "${USER_CLASSES}\${KIND}\shell\Norvalex"
!macroend

Section "Uninstall"
  !include "${FILES_DIR}\uninstall_files.nsh"
  Delete "$INSTDIR\Uninstall.exe"
  Delete "$SMPROGRAMS\Norvalex.lnk"
  !insertmacro RemoveVerbOfThisCopy "Directory"
  !insertmacro RemoveVerbOfThisCopy "Drive"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"

  ; The user's settings and undo journals stay unless the user says otherwise
  ; (a silent uninstall keeps them, unless given /REMOVESETTINGS).
  ${un.GetParameters} $R0
  ClearErrors
  ${un.GetOptions} $R0 "/REMOVESETTINGS" $R1
  IfErrors 0 remove
  MessageBox MB_YESNO|MB_ICONQUESTION "Keep your Norvalex settings (Norvalex.ini) and undo journals (undo folder)?$\n$\nKeep them if you will install Norvalex again." /SD IDYES IDYES keep
  remove:
    Delete "$INSTDIR\Norvalex.ini"
    Delete "$INSTDIR\undo\undo*.undo"
    RMDir "$INSTDIR\undo"
  keep:
  RMDir "$INSTDIR"
SectionEnd
