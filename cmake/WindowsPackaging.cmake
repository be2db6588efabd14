# The Windows packages, made by CPack from the cross build. Without the window (build/windows): the zip
# kestrovan-cli-windows.zip, kestrovan-cli with its SystemData/ and Output/ folders, the example and the README, to
# be unpacked anywhere and run from there. With the window, against the Qt that scripts/build-qt-windows.sh builds
# (build/windows-ui): kestrovan-windows.zip, the same with kestrovan.exe and what it needs to run (Qt's DLLs and
# plugins, the mingw runtime), and kestrovan-windows-setup.exe, an installer for one user that needs no
# administrator rights (`cpack -G NSIS`).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION examples FILES_MATCHING PATTERN "*.sqf")
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION .)

if(KESTROVAN_BUILD_UI AND CMAKE_CROSSCOMPILING)
    # Qt's deployment tool runs on Windows only, so the files a folder needs to run the window are named here:
    # the three Qt libraries, the platform plugin, the native style, the icon reader, and the mingw runtime that
    # Qt's DLLs link (scripts/build-qt-windows.sh puts it beside them).
    # Named by path: Qt's imported targets are known only in the folders that looked Qt up.
    get_filename_component(KESTROVAN_QT_PREFIX "${Qt6_DIR}/../../.." ABSOLUTE)
    foreach(dll Qt6Core Qt6Gui Qt6Widgets libstdc++-6 libgcc_s_seh-1 libwinpthread-1)
        install(FILES ${KESTROVAN_QT_PREFIX}/bin/${dll}.dll DESTINATION bin)
    endforeach()
    install(FILES ${KESTROVAN_QT_PREFIX}/plugins/platforms/qwindows.dll DESTINATION bin/platforms)
    install(FILES ${KESTROVAN_QT_PREFIX}/plugins/styles/qwindowsvistastyle.dll DESTINATION bin/styles)
    install(FILES ${KESTROVAN_QT_PREFIX}/plugins/imageformats/qico.dll DESTINATION bin/imageformats)
endif()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Kestrovan)
set(CPACK_PACKAGE_VENDOR Kestrovan)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
if(KESTROVAN_BUILD_UI)
    set(CPACK_PACKAGE_FILE_NAME kestrovan-windows)
else()
    set(CPACK_PACKAGE_FILE_NAME kestrovan-cli-windows)
endif()
# One tree whatever component a file belongs to; the installer would otherwise keep each component in a folder.
set(CPACK_MONOLITHIC_INSTALL ON)
# Everything sits in one folder of the package's name, so that unpacking never scatters files.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
# The static runtime makes the CLI large; its symbols are of no use to anyone who unpacks it.
set(CPACK_STRIP_FILES ON)

# The installer: Debian's makensis builds it from packaging/windows/NSIS.template.in, which CPack takes in place of
# its own (that one installs for every user, into Program Files, as administrator).
list(APPEND CMAKE_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging/windows)
set(CPACK_NSIS_DISPLAY_NAME Kestrovan)
set(CPACK_NSIS_PACKAGE_NAME Kestrovan)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Kestrovan)
set(CPACK_PACKAGE_ICON ${PROJECT_SOURCE_DIR}/src/ui/resources/kestrovan.ico)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/CPackOptions.cmake.in ${PROJECT_BINARY_DIR}/CPackOptions.cmake
               @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackOptions.cmake)
include(CPack)
