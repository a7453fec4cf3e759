; The Windows installer of Vestrimo, for makensis (NSIS 3). Installs the program, the capture
; tool, README and licence (what the zip holds) into Program Files, a Start-menu shortcut and
; an entry in Add/Remove Programs; its uninstaller removes all of that again.
;
; Defined on the command line (cmake/packaging_windows.cmake does it):
;   VERSION  the project's version, four numbers     BITS    32 or 64, the build's Windows
;   STAGE    folder holding the four files            ICON    the program's .ico
;   OUTFILE  the installer to write

!ifndef VERSION | BITS | STAGE | ICON | OUTFILE
  !error "define VERSION, BITS, STAGE, ICON and OUTFILE (see the top of this file)"
!endif

!define PRODUCT "Vestrimo"
!define PUBLISHER "The Vestrimo authors"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"

!if ${BITS} == 64
  ; A 64-bit installer: it writes the 64-bit Program Files and registry.
  Target amd64-unicode
  InstallDir "$PROGRAMFILES64\${PRODUCT}"
!else if ${BITS} == 32
  Unicode true
  ; On 64-bit Windows the 32-bit program goes where 32-bit programs go (Program Files (x86)).
  InstallDir "$PROGRAMFILES\${PRODUCT}"
!else
  !error "BITS must be 32 or 64"
!endif

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
ManifestDPIAware true

VIProductVersion "${VERSION}"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "${PUBLISHER}"

!include MUI2.nsh
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\Vestrimo.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; The shortcut and the uninstall entry are for every user of the machine.
Function .onInit
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetShellVarContext all
FunctionEnd

Section "Vestrimo"
  SetOutPath "$INSTDIR"
  File "${STAGE}\Vestrimo.exe"
  File "${STAGE}\vestrimo-capture.exe"
  File "${STAGE}\README.md"
  File "${STAGE}\LICENSE"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\Vestrimo.exe" "" \
                 "$INSTDIR\Vestrimo.exe" 0 SW_SHOWNORMAL "" "Spinning cube demonstration"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Vestrimo.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Removes exactly what the installer put there; the folder goes only if nothing else is left
; in it. The folder is the last thing removed, so that whoever waits for it to vanish knows
; the rest is done.
Section "Uninstall"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  Delete "$INSTDIR\Vestrimo.exe"
  Delete "$INSTDIR\vestrimo-capture.exe"
  Delete "$INSTDIR\README.md"
  Delete "$INSTDIR\LICENSE"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
SectionEnd
