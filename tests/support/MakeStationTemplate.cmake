# Makes the station database that the tests copy, with the set-up program itself, and
# beside it its key: one line per schema script under db/ (its SHA-256 and its name),
# in name order. The test support compares the key with the scripts built into the
# test program. The key file is written only when it changes, so the test programs
# are linked again only after a change of the scripts.
#   cmake -DSETUP=<VykSetup> -DDB_DIR=<db folder> -DOUT=<template file> -P MakeStationTemplate.cmake
file(GLOB_RECURSE scripts RELATIVE ${DB_DIR} ${DB_DIR}/*.sql)
list(SORT scripts)
set(key "")
foreach(s IN LISTS scripts)
    file(SHA256 ${DB_DIR}/${s} h)
    string(APPEND key "${h} ${s}\n")
endforeach()

get_filename_component(dir ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${dir}/lock)
# Made under a name of its own and renamed, so a test copying the old one meanwhile
# still gets a whole file.
set(made ${OUT}.new)
file(REMOVE ${made} ${made}.creating)
set(ENV{ASAN_OPTIONS} detect_leaks=0)
set(ENV{FIREBIRD_LOCK} ${dir}/lock)
execute_process(COMMAND ${SETUP} --database ${made} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "VykSetup could not make the tests' station database (exit ${rc}):\n${out}")
endif()
file(RENAME ${made} ${OUT})

set(old "")
if(EXISTS ${OUT}.key)
    file(READ ${OUT}.key old)
endif()
if(NOT old STREQUAL key)
    file(WRITE ${OUT}.key "${key}")
endif()
