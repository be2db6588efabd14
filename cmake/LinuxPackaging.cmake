# Linux installation and packages, built with `cmake --build <dir> --target package`:
#   - a .deb in the installed layout: executables in /usr/bin, the shipped defaults in /usr/share/kestrovan, and the
#     desktop entry, icons, AppStream metainfo, MIME type and man page; nothing beside the executables;
#   - a .tar.gz that is portable when unpacked: bin/ with SystemData/ beside the executables.
# Install components: Runtime (the executables), Installed (share/) and Portable (bin/SystemData, which only the
# archive takes). A plain `cmake --install` gives Runtime and Installed, that is the installed layout.

set(KESTROVAN_LINUX_DIR ${PROJECT_SOURCE_DIR}/packaging/linux)
set(KESTROVAN_ICON_DIR ${PROJECT_SOURCE_DIR}/src/ui/resources)

# The installed layout. The program finds share/kestrovan from its own folder (../share/kestrovan), so these two
# destinations must stay as they are.
install(FILES ${PROJECT_SOURCE_DIR}/SystemData/Kestrovan.defaults DESTINATION share/kestrovan COMPONENT Installed)

if(TARGET kestrovan)
    install(FILES ${KESTROVAN_LINUX_DIR}/kestrovan.desktop DESTINATION share/applications COMPONENT Installed)
    install(FILES ${KESTROVAN_LINUX_DIR}/org.kestrovan.Kestrovan.metainfo.xml DESTINATION share/metainfo
            COMPONENT Installed)
    # The desktop entry opens text/x-sqf; this tells the desktop which files that is.
    install(FILES ${KESTROVAN_LINUX_DIR}/kestrovan-sqf.xml DESTINATION share/mime/packages RENAME kestrovan.xml
            COMPONENT Installed)
    foreach(size 48 128 256)
        install(FILES ${KESTROVAN_ICON_DIR}/kestrovan-${size}.png
                DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME kestrovan.png COMPONENT Installed)
    endforeach()
    install(FILES ${KESTROVAN_ICON_DIR}/kestrovan.svg DESTINATION share/icons/hicolor/scalable/apps
            COMPONENT Installed)
endif()

if(TARGET kestrovan-cli)
    # Man pages are installed compressed, the way the system's own are.
    find_program(KESTROVAN_GZIP gzip)
    if(KESTROVAN_GZIP)
        set(man_page ${CMAKE_CURRENT_BINARY_DIR}/kestrovan-cli.1.gz)
        add_custom_command(
            OUTPUT ${man_page}
            COMMAND ${KESTROVAN_GZIP} -9 -n -c ${KESTROVAN_LINUX_DIR}/kestrovan-cli.1 > ${man_page}
            DEPENDS ${KESTROVAN_LINUX_DIR}/kestrovan-cli.1
            COMMENT "Compressing the kestrovan-cli man page"
            VERBATIM)
        add_custom_target(kestrovan_man_page ALL DEPENDS ${man_page})
    else()
        set(man_page ${KESTROVAN_LINUX_DIR}/kestrovan-cli.1)
    endif()
    install(FILES ${man_page} DESTINATION share/man/man1 COMPONENT Installed)
endif()

# Packages.
set(CPACK_PACKAGE_NAME kestrovan)
set(CPACK_PACKAGE_VENDOR "Kestrovan")
set(CPACK_PACKAGE_CONTACT "Kestrovan developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "SQF base duplicator: move base templates and lay out lines of points")
set(CPACK_PACKAGE_DESCRIPTION "Kestrovan loads an SQF base template, finds the centre of its positions and \
writes a numbered copy moved to a new centre. It also lists equally spaced points along a bearing. \
kestrovan-cli does the same jobs without a window.")
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_STRIP_FILES ON)
set(CPACK_VERBATIM_VARIABLES ON)

# One package per generator, each made of the components of its layout (chosen per generator below).
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL Runtime Installed Portable)

set(CPACK_DEBIAN_PACKAGE_NAME kestrovan)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# dpkg-shlibdeps finds the Qt 6 runtime packages the executables link against.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET kestrovan)
    # The window opens through a Qt platform plugin, which no executable links against.
    set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
endif()

set(KESTROVAN_CPACK_GENERATOR_FILE ${CMAKE_CURRENT_BINARY_DIR}/KestrovanCPackGenerator.cmake)
file(CONFIGURE OUTPUT ${KESTROVAN_CPACK_GENERATOR_FILE} CONTENT [[
# Read by cpack once for each generator: which components make up its package.
if(CPACK_GENERATOR STREQUAL "DEB")
    set(CPACK_COMPONENTS_ALL Runtime Installed)
elseif(CPACK_GENERATOR STREQUAL "TGZ")
    set(CPACK_COMPONENTS_ALL Runtime Portable)
    # The archive unpacks into a folder of its own, kestrovan-<version>-Linux/.
    set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
endif()
]])
set(CPACK_PROJECT_CONFIG_FILE ${KESTROVAN_CPACK_GENERATOR_FILE})

include(CPack)
