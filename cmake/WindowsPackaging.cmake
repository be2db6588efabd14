# The Windows zip, made by CPack from the cross build (`cpack -G ZIP` in build/windows): kestrovan-cli with its
# SystemData/ and Output/ folders, the example and the README, to be unpacked anywhere and run from there.
# A build with the window (MSVC and Qt) packs the window and Qt's files as well.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION examples FILES_MATCHING PATTERN "*.sqf")
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Kestrovan)
set(CPACK_PACKAGE_VENDOR Kestrovan)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
if(KESTROVAN_BUILD_UI)
    set(CPACK_PACKAGE_FILE_NAME kestrovan-windows)
else()
    set(CPACK_PACKAGE_FILE_NAME kestrovan-cli-windows)
endif()
# Everything sits in one folder of the package's name, so that unpacking never scatters files.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
# The static runtime makes the CLI large; its symbols are of no use to anyone who unpacks it.
set(CPACK_STRIP_FILES ON)
include(CPack)
