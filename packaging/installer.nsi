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
!include "LogicLib.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Norvalex"
!define USER_CLASSES "Software\Classes"
; What an install put into its folder, one path a line (folders end with a
; backslash): the next install removes exactly these before it copies its own.
!define FILE_LIST "installed-files.txt"

Name "Norvalex ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Norvalex"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Norvalex ${VERSION}"

!define MUI_ICON "${NSISDIR}\Contrib\Graphics\Icons\modern-install.ico"
!define MUI_UNICON "${NSISDIR}\Contrib\Graphics\Icons\modern-uninstall.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\Norvalex.exe"
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE DirectoryLeave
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

; Exit codes of a silent run that refuses (interactive runs say why).
!define EXIT_FOREIGN_FOLDER 3
!define EXIT_RUNNING 4

; A running Norvalex.exe or nvx.exe is mapped by the system, which refuses
; to open it for writing: the copy's files cannot be replaced or removed until
; it is closed. Asks the user to close it; a silent run, or the user's Cancel,
; ends here.
!macro WaitUntilClosed UN
Function ${UN}WaitUntilClosed
  retry:
    StrCpy $1 "Norvalex.exe"
  check:
    IfFileExists "$INSTDIR\$1" 0 next
    ClearErrors
    FileOpen $0 "$INSTDIR\$1" a
    IfErrors running
    FileClose $0
  next:
    StrCmp $1 "nvx.exe" closed
    StrCpy $1 "nvx.exe"
    Goto check
  running:
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "Norvalex is running from $INSTDIR.$\n$\nClose it, then choose Retry." /SD IDCANCEL IDRETRY retry
    SetErrorLevel ${EXIT_RUNNING}
    Abort "Norvalex is still running from $INSTDIR: nothing was changed."
  closed:
FunctionEnd
!macroend
!insertmacro WaitUntilClosed ""
!insertmacro WaitUntilClosed "un."

; $R9 = 1 when $INSTDIR holds entries but neither the program, its settings
; nor its undo journals: a folder of the user's, whose files an install would
; replace and an uninstall delete.
Function IsForeignFolder
  StrCpy $R9 0
  IfFileExists "$INSTDIR\Norvalex.exe" done
  IfFileExists "$INSTDIR\Norvalex.ini" done
  IfFileExists "$INSTDIR\undo\*.*" done
  ClearErrors
  FindFirst $0 $1 "$INSTDIR\*.*"
  IfErrors done
  entry:
    StrCmp $1 "" close
    StrCmp $1 "." next
    StrCmp $1 ".." next
    StrCpy $R9 1
    Goto close
  next:
    FindNext $0 $1
    Goto entry
  close:
    FindClose $0
  done:
FunctionEnd

!define FOREIGN_FOLDER_TEXT "$INSTDIR holds files of its own and no earlier Norvalex.$\n$\n\
Choose a new or empty folder, or the folder of an earlier Norvalex."

Function .onInit
  SetShellVarContext current
  ; A silent install into a folder given with /D= passes no directory page.
  IfSilent 0 done
  Call IsForeignFolder
  StrCmp $R9 1 0 done
  SetErrorLevel ${EXIT_FOREIGN_FOLDER}
  Abort
  done:
FunctionEnd

Function DirectoryLeave
  Call IsForeignFolder
  StrCmp $R9 1 0 done
  MessageBox MB_OK|MB_ICONEXCLAMATION "${FOREIGN_FOLDER_TEXT}"
  Abort
  done:
FunctionEnd

Function un.onInit
  SetShellVarContext current
FunctionEnd

; $R5 = 1 when $R2 contains $R6 (letter case ignored).
Function Contains
  StrLen $R7 $R6
  StrCpy $R8 0
  StrCpy $R5 0
  loop:
    StrCpy $R4 $R2 $R7 $R8
    StrCmp $R4 "" done
    StrCmp $R4 $R6 found
    IntOp $R8 $R8 + 1
    Goto loop
  found:
    StrCpy $R5 1
  done:
FunctionEnd

; $R5 = 1 when the listed path $R2 may be removed: a path inside the folder
; (not absolute, no "..") and neither the settings nor the undo journals,
; which an upgrade keeps.
Function IsRemovableListedPath
  StrCpy $R5 0
  StrCmp $R2 "" done
  StrCpy $R4 $R2 1
  StrCmp $R4 "\" done
  StrCmp $R4 "/" done
  StrCpy $R4 $R2 5
  StrCmp $R4 "undo\" done
  StrCmp $R4 "undo/" done
  StrCpy $R4 $R2 12
  StrCmp $R4 "Norvalex.ini" done
  StrCpy $R6 ":"
  Call Contains
  StrCmp $R5 1 refuse
  StrCpy $R6 ".."
  Call Contains
  StrCmp $R5 1 refuse
  StrCpy $R5 1
  Goto done
  refuse:
    StrCpy $R5 0
  done:
FunctionEnd

; Removes the files (and then the emptied folders) of the earlier version in
; $INSTDIR: those its list names, or, for an install made before lists were
; kept, those that version shipped. Settings, journals and the user's own
; files stay.
Function RemoveEarlierFiles
  StrCpy $R0 "$INSTDIR\${FILE_LIST}"
  IfFileExists $R0 read
  IfFileExists "$INSTDIR\Norvalex.exe" 0 done
  InitPluginsDir
  File "/oname=$PLUGINSDIR\earlier.txt" "${EARLIER_LIST}"
  StrCpy $R0 "$PLUGINSDIR\earlier.txt"
  read:
    ClearErrors
    FileOpen $R1 $R0 r
    IfErrors done
  line:
    ClearErrors
    FileRead $R1 $R2
    IfErrors close
    ; Without the line end (CR LF or LF).
    StrCpy $R3 $R2 1 -1
    StrCmp $R3 "$\n" 0 +2
      StrCpy $R2 $R2 -1
    StrCpy $R3 $R2 1 -1
    StrCmp $R3 "$\r" 0 +2
      StrCpy $R2 $R2 -1
    Call IsRemovableListedPath
    StrCmp $R5 1 0 line
    StrCpy $R3 $R2 1 -1
    StrCmp $R3 "\" 0 file
      RMDir "$INSTDIR\$R2"
      Goto line
    file:
      Delete "$INSTDIR\$R2"
      Goto line
  close:
    FileClose $R1
    Delete "$INSTDIR\${FILE_LIST}"
  done:
FunctionEnd

; Installing over an earlier version replaces the program's files only;
; Norvalex.ini and undo\ stay as they are.
Section "Norvalex"
  SetOutPath "$INSTDIR"
  Call WaitUntilClosed
  Call RemoveEarlierFiles
  !include "${FILES_DIR}\install_files.nsh"
  SetOutPath "$INSTDIR"
  File "${FILES_DIR}\${FILE_LIST}"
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

; $R0 = the program that the Start-menu shortcut starts ("" when there is no
; shortcut or it cannot be read), through the shell's IShellLink.
Function un.ShortcutTarget
  StrCpy $R0 ""
  IfFileExists "$SMPROGRAMS\Norvalex.lnk" 0 done
  ; CLSID_ShellLink, CLSCTX_INPROC_SERVER, IID_IShellLinkW; then IPersistFile
  ; (QueryInterface, Load) and IShellLinkW::GetPath.
  System::Call 'ole32::CoCreateInstance(g "{00021401-0000-0000-C000-000000000046}", p 0, i 1, g "{000214F9-0000-0000-C000-000000000046}", *p .r1) i .r0'
  IntCmp $0 0 0 done done
  System::Call '$1->0(g "{0000010B-0000-0000-C000-000000000046}", *p .r2) i .r0'
  IntCmp $0 0 0 release release
  System::Call '$2->5(w "$SMPROGRAMS\Norvalex.lnk", i 0) i .r0'
  IntCmp $0 0 0 releaseBoth releaseBoth
  System::Call '$1->3(w .R0, i ${NSIS_MAX_STRLEN}, p 0, i 0) i .r0'
  IntCmp $0 0 +2
    StrCpy $R0 ""
  releaseBoth:
    System::Call '$2->2()'
  release:
    System::Call '$1->2()'
  done:
FunctionEnd

; The Start-menu shortcut and the Apps entry belong to the copy installed
; last: an earlier copy in another folder leaves them to it.
Function un.RemoveEntriesOfThisCopy
  ReadRegStr $R1 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  StrCpy $R2 0
  StrCmp $R1 $INSTDIR 0 +2
    StrCpy $R2 1
  Call un.ShortcutTarget
  StrCmp $R0 "" 0 byTarget
    ; A shortcut that cannot be read goes with the entry it was made with.
    StrCmp $R2 1 0 key
    Delete "$SMPROGRAMS\Norvalex.lnk"
    Goto key
  byTarget:
    StrCmp $R0 "$INSTDIR\Norvalex.exe" 0 key
    Delete "$SMPROGRAMS\Norvalex.lnk"
  key:
    StrCmp $R2 1 0 done
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
  done:
FunctionEnd

; Removes what the program itself writes beside itself, by name: the
; settings file and the backups it makes of a settings file it cannot read,
; and the undo store (journals of levels 01 to 10, the scratch journal, the
; journals parked during a rotation). Nothing else: a file the user put there
; stays, and so does the folder that holds it.
!macro RemoveUndoFile NAME
  ; The program can replay a read-only journal; it is removed all the same.
  SetFileAttributes "$INSTDIR\undo\${NAME}" NORMAL
  Delete "$INSTDIR\undo\${NAME}"
!macroend

Function un.RemoveSettings
  Delete "$INSTDIR\Norvalex.ini"
  Delete "$INSTDIR\Norvalex.ini.UTF8.bak"
  ; The further backups are "Norvalex.ini.UTF8.<2 to 999>.bak": found by a
  ; search (a thousand single deletions take seconds), each name checked.
  ClearErrors
  FindFirst $0 $1 "$INSTDIR\Norvalex.ini.UTF8.*.bak"
  IfErrors journals
  backup:
    StrCmp $1 "" backupsDone
    StrCpy $2 $1 -4 18  ; between "Norvalex.ini.UTF8." and ".bak"
    IntOp $3 $2 + 0
    StrCmp $3 $2 0 nextBackup  ; digits only, no leading zero
    IntCmp $3 2 0 nextBackup
    IntCmp $3 999 0 0 nextBackup
    Delete "$INSTDIR\$1"
  nextBackup:
    FindNext $0 $1
    Goto backup
  backupsDone:
    FindClose $0
  journals:
  StrCpy $0 1
  journal:
    IntFmt $1 "undo%02d.undo" $0
    !insertmacro RemoveUndoFile $1
    IntOp $0 $0 + 1
    IntCmp $0 10 journal journal
  !insertmacro RemoveUndoFile "tmp"
  !insertmacro RemoveUndoFile "consumed"
  ; Where the oldest journal waits while a batch makes room.
  !insertmacro RemoveUndoFile "leaving"
  RMDir "$INSTDIR\undo"
FunctionEnd

Section "Uninstall"
  Call un.WaitUntilClosed
  !include "${FILES_DIR}\uninstall_files.nsh"
  Delete "$INSTDIR\${FILE_LIST}"
  Delete "$INSTDIR\Uninstall.exe"
  Call un.RemoveEntriesOfThisCopy
  !insertmacro RemoveVerbOfThisCopy "Directory"
  !insertmacro RemoveVerbOfThisCopy "Drive"

  ; The user's settings and undo journals stay unless the user says otherwise
  ; (a silent uninstall keeps them, unless given /REMOVESETTINGS).
  ${un.GetParameters} $R0
  ClearErrors
  ${un.GetOptions} $R0 "/REMOVESETTINGS" $R1
  IfErrors 0 remove
  MessageBox MB_YESNO|MB_ICONQUESTION "Keep your Norvalex settings (Norvalex.ini) and undo journals (undo folder)?$\n$\nKeep them if you will install Norvalex again." /SD IDYES IDYES keep
  remove:
    Call un.RemoveSettings
  keep:
  RMDir "$INSTDIR"
SectionEnd
