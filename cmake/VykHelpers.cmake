# Build helpers shared by every subsystem folder. A folder's sources are picked up
# by glob, so adding a file needs no edit here; main.cpp files are program entries
# and stay out of the libraries.

set(VYK_BUILT_SUBSYSTEMS "" CACHE INTERNAL "")

# The test build links its few hundred test programs against shared subsystem
# libraries: each program then holds only its own code, which keeps the build
# folder a few gigabytes and the links short. The station's own build stays static.
if(VYK_SHARED_LIBS)
    set(VYK_LIBRARY_TYPE SHARED)
else()
    set(VYK_LIBRARY_TYPE STATIC)
endif()

function(vyk_collect_sources out dir)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
        ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc ${dir}/*.ui)
    list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
    foreach(sub ${ARGN})
        list(FILTER srcs EXCLUDE REGEX "^${dir}/${sub}/")
    endforeach()
    set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# vyk_subsystem(name [DIR folder] DEPS ... [EXCLUDE subfolder ...]): library
# vyk_<name> from the folder <name>/ (or DIR), leaving out subfolders that are
# libraries of their own. A folder without sources yet is skipped, and whoever
# depends on it links the nearest built subsystem before it instead.
function(vyk_subsystem name)
    cmake_parse_arguments(ARG "" "DIR" "DEPS;EXCLUDE" ${ARGN})
    if(ARG_DIR)
        set(dir ${CMAKE_SOURCE_DIR}/${ARG_DIR})
    else()
        set(dir ${CMAKE_SOURCE_DIR}/${name})
    endif()
    vyk_collect_sources(srcs ${dir} ${ARG_EXCLUDE})
    set(cpp ${srcs})
    list(FILTER cpp INCLUDE REGEX "\\.cpp$")
    set(deps "")
    foreach(d ${ARG_DEPS})
        if(d MATCHES "^vyk_" AND NOT TARGET ${d})
            get_property(alias GLOBAL PROPERTY VYK_ALIAS_${d})
            if(alias)
                list(APPEND deps ${alias})
            endif()
        else()
            list(APPEND deps ${d})
        endif()
    endforeach()
    if(NOT cpp)
        # Stand-in so later folders still find their way down the chain.
        set_property(GLOBAL PROPERTY VYK_ALIAS_vyk_${name} "${deps}")
        return()
    endif()
    add_library(vyk_${name} ${VYK_LIBRARY_TYPE} ${srcs})
    target_include_directories(vyk_${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(vyk_${name} PUBLIC ${deps})
    set_property(GLOBAL PROPERTY VYK_ALIAS_vyk_${name} vyk_${name})
    set_property(GLOBAL APPEND PROPERTY VYK_SUBSYSTEMS ${name})
    set_property(GLOBAL PROPERTY VYK_LAST_SUBSYSTEM vyk_${name})
endfunction()

function(vyk_last_subsystem out)
    get_property(last GLOBAL PROPERTY VYK_LAST_SUBSYSTEM)
    set(${out} ${last} PARENT_SCOPE)
endfunction()

# Every tests/<folder>/*_test.cpp becomes its own test program, so a broken
# test file holds up only itself. It links the folder's library (or the nearest
# one below it) and the shared test support.
function(vyk_add_test_folder folder)
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*_test.cpp)
    file(GLOB support CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/support/*.cpp
                                        ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/support/*.h)
    string(REPLACE "/" "_" tag ${folder})
    if(TARGET vyk_${folder}_widgets)
        set(lib vyk_${folder}_widgets) # the folder's tests try its windows too
    elseif(TARGET vyk_${folder})
        set(lib vyk_${folder})
    else()
        get_property(lib GLOBAL PROPERTY VYK_ALIAS_vyk_${folder})
    endif()
    if(support)
        add_library(vyk_test_support_${tag} STATIC ${support})
        target_link_libraries(vyk_test_support_${tag} PUBLIC vyk_test_support ${lib})
        set(lib vyk_test_support_${tag})
    endif()
    # The core test support (temporary station databases, a private Firebird
    # server) serves every later folder too.
    if(NOT folder STREQUAL "core" AND TARGET vyk_test_support_core)
        list(APPEND lib vyk_test_support_core)
    endif()
    foreach(src ${tests})
        get_filename_component(base ${src} NAME_WE)
        set(exe ${tag}_${base})
        add_executable(${exe} ${src})
        target_link_libraries(${exe} PRIVATE ${lib} vyk_test_support vyk_test_main)
        set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
        if(exe IN_LIST VYK_ONE_PROCESS_TESTS)
            # Its cases share a private peer started once: one process runs them all.
            add_test(NAME ${folder}/${base} COMMAND ${exe})
            set_tests_properties(${folder}/${base} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
        else()
            # Parameterised tests are named by their suites' name generators; the
            # parameter's bytes stay out of the test names.
            # The programs whose cases go over every window or kill a set-up at every
            # step take minutes each on a busy machine.
            set(timeout 300)
            if(exe IN_LIST VYK_LONG_TESTS)
                set(timeout 900)
            endif()
            gtest_discover_tests(${exe}
                NO_PRETTY_VALUES
                DISCOVERY_MODE PRE_TEST
                DISCOVERY_TIMEOUT 60
                TEST_PREFIX "${folder}/"
                PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${timeout})
        endif()
    endforeach()
endfunction()
