# SPDX-FileCopyrightText: 2026 The Zorvil developers
# SPDX-License-Identifier: MIT

# Installation on Windows, and the installer and the zip made from it with CPack (the package
# preset "windows"; scripts/windows.sh). Everything lies in one folder, as Windows programs do:
# Zorvil.exe with the DLLs it loads beside it, Qt's platform plugin in platforms\ and its native
# style in styles\, where Qt looks for them next to the program.

install(TARGETS Zorvil RUNTIME_DEPENDENCY_SET zorvil_runtime RUNTIME DESTINATION .)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsIntegrationPlugin
        RUNTIME_DEPENDENCY_SET zorvil_runtime LIBRARY DESTINATION platforms)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsVistaStylePlugin
        RUNTIME_DEPENDENCY_SET zorvil_runtime LIBRARY DESTINATION styles)

# The DLLs that the program and the plugins import, and those they import in turn, read from
# their PE import tables: Qt's and the MinGW runtime's go beside the program; Windows' own (found
# in System32 on Windows, in Wine's folder of them here) stay out.
if(NOT ZORVIL_WINDOWS_SYSTEM_DLL_DIR)
    message(WARNING "Wine's Windows system DLLs not found (Debian wine64): installing Zorvil "
                    "will fail on the system DLLs it cannot tell apart")
endif()
# CMake reads Windows programs' imports with the cross binutils' objdump only where told to.
install(CODE "
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND \"${CMAKE_OBJDUMP}\")
")
install(RUNTIME_DEPENDENCY_SET zorvil_runtime DESTINATION .
        DIRECTORIES ${ZORVIL_WINDOWS_DLL_DIRS} ${ZORVIL_WINDOWS_DLL_ALIAS_DIR}
                    ${ZORVIL_WINDOWS_SYSTEM_DLL_DIR}
        PRE_EXCLUDE_REGEXES "^api-ms-" "^ext-ms-"
        POST_EXCLUDE_REGEXES "^${ZORVIL_WINDOWS_SYSTEM_DLL_DIR}/")
# A DLL found through its lower-case link is installed with the link beside it: only the DLL
# stays. Stripped installs (CPack's) strip the DLLs and plugins too, Debian's MinGW runtime above
# all, which comes with its symbols.
install(CODE "set(zorvil_strip \"${CMAKE_STRIP}\")")
install(CODE [[
    file(GLOB_RECURSE zorvil_installed_dlls "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/*.dll")
    foreach(dll IN LISTS zorvil_installed_dlls)
        if(IS_SYMLINK "${dll}")
            file(REMOVE "${dll}")
        elseif(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND "${zorvil_strip}" --strip-unneeded "${dll}"
                            COMMAND_ERROR_IS_FATAL ANY)
        endif()
    endforeach()
]])
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME Zorvil)
set(CPACK_PACKAGE_VENDOR "${ZORVIL_VENDOR}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Scoreboard for a family team contest")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Zorvil)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

# The installer: Zorvil in the Start menu (Programs\Zorvil\Zorvil), an entry in Windows' list of
# installed programs, and an uninstaller that takes all of it away again. The installer and the
# uninstaller have the program's icon, and the installer's last page offers to run the program.
set(CPACK_PACKAGE_EXECUTABLES Zorvil Zorvil)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_DISPLAY_NAME Zorvil)
set(CPACK_NSIS_PACKAGE_NAME Zorvil)
set(CPACK_NSIS_INSTALLED_ICON_NAME Zorvil.exe)
set(CPACK_NSIS_MUI_ICON ${ZORVIL_WINDOWS_ICON})
set(CPACK_NSIS_MUI_UNIICON ${ZORVIL_WINDOWS_ICON})
set(CPACK_NSIS_MUI_FINISHPAGE_RUN Zorvil.exe)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)

# The uninstall entry as Windows documents it, beyond what CPack writes: NoModify and NoRepair as
# DWORDs (CPack writes strings), the size the installed files take (in KB: the one section's),
# the folder, and the command that uninstalls without asking. Windows' list of installed programs
# uninstalls it, so the Start menu has no shortcut of its own for that. CPack names the entry's
# key after the install folder.
set(zorvil_uninstall_key
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\${CPACK_PACKAGE_INSTALL_DIRECTORY}")
string(CONFIGURE [[
  WriteRegDWORD SHCTX '@zorvil_uninstall_key@' NoModify 1
  WriteRegDWORD SHCTX '@zorvil_uninstall_key@' NoRepair 1
  SectionGetSize 0 $0
  WriteRegDWORD SHCTX '@zorvil_uninstall_key@' EstimatedSize $0
  WriteRegStr SHCTX '@zorvil_uninstall_key@' InstallLocation '$INSTDIR'
  WriteRegStr SHCTX '@zorvil_uninstall_key@' QuietUninstallString '"$INSTDIR\Uninstall.exe" /S'
  Delete '$SMPROGRAMS\$STARTMENU_FOLDER\Uninstall.lnk'
]] CPACK_NSIS_EXTRA_INSTALL_COMMANDS @ONLY)
# The installer keeps its folder under the vendor's registry key, which CPack's uninstaller
# leaves behind, empty; no other program has this vendor.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "DeleteRegKey SHCTX 'Software\\${CPACK_PACKAGE_VENDOR}'")

# A 64-bit installer for the 64-bit program: it writes the 64-bit registry, and runs where 32-bit
# programs do not (Wine without its 32-bit half). Its version information is the program's.
string(CONFIGURE [[
  Target amd64-unicode
  VIProductVersion @ZORVIL_VERSION_FOUR@
  VIFileVersion @ZORVIL_VERSION_FOUR@
  VIAddVersionKey /LANG=1033 ProductName '@PROJECT_NAME@'
  VIAddVersionKey /LANG=1033 CompanyName '@ZORVIL_VENDOR@'
  VIAddVersionKey /LANG=1033 FileDescription '@PROJECT_NAME@ Setup'
  VIAddVersionKey /LANG=1033 FileVersion @ZORVIL_VERSION_FOUR@
  VIAddVersionKey /LANG=1033 ProductVersion @PROJECT_VERSION@
  VIAddVersionKey /LANG=1033 LegalCopyright '@ZORVIL_COPYRIGHT@'
]] CPACK_NSIS_DEFINES @ONLY)
# The NSIS code above reaches the installer's script as it stands, backslashes and quotes too.
set(CPACK_VERBATIM_VARIABLES ON)
include(CPack)
