# Installs both builds, the header, the module definition and the reference
# manual, with a CMake
# package (find_package(wordloom): wordloom::ko, wordloom::ja) and one
# pkg-config file per build (wordloom-ko, wordloom-ja).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(WORDLOOM_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/wordloom)

list(TRANSFORM WORDLOOM_VARIANTS PREPEND wordloom- OUTPUT_VARIABLE libraries)
install(TARGETS ${libraries} EXPORT wordloomTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES include/wordloom.h include/wordloom.def DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES docs/reference.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

install(EXPORT wordloomTargets NAMESPACE wordloom:: DESTINATION ${WORDLOOM_CMAKE_DIR})

configure_package_config_file(cmake/wordloomConfig.cmake.in
    ${PROJECT_BINARY_DIR}/wordloomConfig.cmake INSTALL_DESTINATION ${WORDLOOM_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/wordloomConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/wordloomConfig.cmake ${PROJECT_BINARY_DIR}/wordloomConfigVersion.cmake
    DESTINATION ${WORDLOOM_CMAKE_DIR})

# The .pc files find their prefix from where they lie, so an install
# moved to another prefix (cmake --install --prefix) still works.
file(RELATIVE_PATH pc_to_prefix /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" pc_to_prefix "${pc_to_prefix}")
foreach(suffix IN LISTS WORDLOOM_VARIANTS)
    wordloom_variant_name(${suffix} variant)
    string(SUBSTRING ${variant} 0 1 initial)
    string(TOUPPER ${initial} initial)
    string(REGEX REPLACE "^." "${initial}" variant_name ${variant})
    configure_file(cmake/wordloom.pc.in ${PROJECT_BINARY_DIR}/wordloom-${suffix}.pc @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/wordloom-${suffix}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endforeach()
