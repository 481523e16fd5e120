list(APPEND wordloom_api_test_sources path/split_test.cpp)
if(WIN32)
    list(APPEND wordloom_api_test_sources path/parse_filename_windows_test.cpp)
else()
    list(APPEND wordloom_api_test_sources path/parse_filename_posix_test.cpp path/temp_tree.cpp)
endif()
list(APPEND wordloom_internal_test_sources
    path/parse_filename_test.cpp
)
# The internal tests expand file specifications against this fake instead
# of the real file system.
list(APPEND wordloom_internal_test_support
    path/fake_osfs.cpp
)

if(WIN32)
    return()
endif()

# The POSIX drive and directory services on their own, which the shipped
# libraries link but do not export.
add_executable(wordloom_osfs_posix_tests
    path/osfs_posix_test.cpp
    path/temp_tree.cpp
    $<TARGET_OBJECTS:wordloom_platform_objects>)
target_include_directories(wordloom_osfs_posix_tests PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(wordloom_osfs_posix_tests PRIVATE wordloom_test_support GTest::gtest_main)
add_test(NAME posix-osfs COMMAND wordloom_osfs_posix_tests)
set_tests_properties(posix-osfs PROPERTIES TIMEOUT 120)
