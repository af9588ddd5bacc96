; SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
; SPDX-License-Identifier: GPL-3.0-or-later

; The installer of Matice for 64-bit Windows: for all users of the machine,
; into Program Files\Matice, with a Start-menu entry and an uninstaller that
; the system lists among installed programs. /S installs and uninstalls
; without asking. CMake passes VERSION, VERSION_QUAD, DEPLOYED (the folder
; deploy.py laid out), UNINSTALL_LIST (its list of files), LICENCE, ICON and
; OUTFILE.
;
; Installing over an earlier installation first runs that installation's own
; uninstaller, so that nothing it had and this version lacks stays behind.
; The installer stops where it should not go on; its exit status says why:
;   3  a newer version is installed, and the user (or /S) declined to replace it
;   4  Matice is running from the installation folder
;   5  the earlier installation's uninstaller failed

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; The same input gives the same installer.
SetDateSave off

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "x64.nsh"
!include "LogicLib.nsh"
!include "WordFunc.nsh"

!define PRODUCT "Matice"
!define PUBLISHER "The Matice developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Matice"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
ManifestDPIAware true
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (C) 2026 ${PUBLISHER}. GPL-3.0-or-later."

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
; The installer runs elevated, and a program it starts would be too.
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION StartAsUser

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENCE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The program speaks Czech; the installer does too, or English if preferred.
!insertmacro MUI_LANGUAGE "Czech"
!insertmacro MUI_LANGUAGE "English"

LangString NewerInstalled ${LANG_CZECH} "Je nainstalována novější verze Matice ($InstalledVersion). Opravdu ji chcete nahradit starší verzí ${VERSION}?"
LangString NewerInstalled ${LANG_ENGLISH} "A newer version of Matice ($InstalledVersion) is installed. Do you really want to replace it with the older version ${VERSION}?"
LangString CloseMatice ${LANG_CZECH} "Matice je spuštěna. Zavřete ji a pak zvolte Opakovat."
LangString CloseMatice ${LANG_ENGLISH} "Matice is running. Close it, then choose Retry."
LangString UninstallFailed ${LANG_CZECH} "Předchozí instalaci Matice se nepodařilo odebrat."
LangString UninstallFailed ${LANG_ENGLISH} "The earlier installation of Matice could not be removed."

; The installation already there, from the uninstall key; empty without one.
Var InstalledVersion
Var InstalledFolder

Function .onInit
    ${IfNot} ${RunningX64}
        MessageBox MB_ICONSTOP "${PRODUCT} needs 64-bit Windows." /SD IDOK
        Abort
    ${EndIf}
    SetRegView 64
    SetShellVarContext all
    ReadRegStr $InstalledVersion HKLM "${UNINSTALL_KEY}" "DisplayVersion"
    ReadRegStr $InstalledFolder HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $InstalledVersion != ""
        ; 1: the installed version is the newer one.
        ${VersionCompare} "$InstalledVersion" "${VERSION}" $0
        ${If} $0 == 1
            MessageBox MB_YESNO|MB_ICONEXCLAMATION|MB_DEFBUTTON2 "$(NewerInstalled)" /SD IDNO IDYES downgrade
            SetErrorLevel 3
            Abort
          downgrade:
        ${EndIf}
    ${EndIf}
    Call EnsureNotRunning
FunctionEnd

; A program file that is running cannot be opened for writing: the check
; covers every user's session, and only the copy that would be replaced.
Function EnsureNotRunning
  check:
    ${ForEach} $1 0 1 + 1
        ${If} $1 == 0
            StrCpy $0 "$InstalledFolder"
        ${Else}
            StrCpy $0 "$INSTDIR"
        ${EndIf}
        ${If} $0 != ""
        ${AndIf} ${FileExists} "$0\matice.exe"
            StrCpy $0 "$0\matice.exe"
            ClearErrors
            FileOpen $2 $0 a
            ${If} ${Errors}
                MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(CloseMatice)" /SD IDCANCEL IDRETRY check
                SetErrorLevel 4
                Abort
            ${EndIf}
            FileClose $2
        ${EndIf}
    ${Next}
FunctionEnd

Function RemoveEarlierInstallation
    ${If} $InstalledVersion == ""
    ${OrIfNot} ${FileExists} "$InstalledFolder\uninstall.exe"
        Return
    ${EndIf}
    DetailPrint "Matice $InstalledVersion: $InstalledFolder"
    ; _?= runs it in place rather than from a copy of itself, so that it is
    ; waited for; it then cannot remove its own file, which is removed here.
    ClearErrors
    ExecWait '"$InstalledFolder\uninstall.exe" /S _?=$InstalledFolder' $0
    ${If} ${Errors}
    ${OrIf} $0 != 0
        MessageBox MB_ICONSTOP "$(UninstallFailed)" /SD IDOK
        SetErrorLevel 5
        Abort
    ${EndIf}
    Delete "$InstalledFolder\uninstall.exe"
    RMDir "$InstalledFolder"
FunctionEnd

; Explorer runs with the rights of the user who signed in, not with the
; installer's elevation, and starts what it is given as that user.
Function StartAsUser
    Exec '"$WINDIR\explorer.exe" "$INSTDIR\matice.exe"'
FunctionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Section "Matice"
    ; The user may have started Matice while reading the pages.
    Call EnsureNotRunning
    Call RemoveEarlierInstallation
    SetOutPath "$INSTDIR"
    File /r "${DEPLOYED}\*.*"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\matice.exe" "" "$INSTDIR\matice.exe" 0

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\matice.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    IntFmt $0 "0x%08X" $0
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

; Removes exactly what was installed, so a folder the user chose that held
; files of their own keeps them.
Section "Uninstall"
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    !include "${UNINSTALL_LIST}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
