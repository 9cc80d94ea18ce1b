# Writes OUT, the source of StationDefinitionsSourceDigest(): a SHA-256 over the
# definition files (those whose name does not begin with a digit) that QRC builds into
# the program, one "name=SHA-256 of its bytes" line each, in the order of the names;
# and of StationSchemaFileNames(), the names of all the scripts QRC builds in.
# Run as a script: cmake -DQRC=... -DOUT=... -P SchemaSourceDigest.cmake
get_filename_component(qrc_dir "${QRC}" DIRECTORY)
file(STRINGS "${QRC}" entries REGEX "<file alias=\"db/[^\"]+\">[^<]+</file>")
set(lines "")
set(names "")
foreach(entry ${entries})
    string(REGEX MATCH "<file alias=\"db/([^\"]+)\">([^<]+)</file>" _ "${entry}")
    set(name "${CMAKE_MATCH_1}")
    set(path "${CMAKE_MATCH_2}")
    if(NOT name MATCHES "\\.sql$")
        continue()
    endif()
    string(APPEND names "        QStringLiteral(\"${name}\"),\n")
    get_filename_component(file_name "${name}" NAME)
    if(file_name MATCHES "^[0-9]")
        continue()
    endif()
    file(SHA256 "${qrc_dir}/${path}" hash)
    list(APPEND lines "${name}=${hash}")
endforeach()
list(SORT lines)
string(REPLACE ";" "\n" text "${lines}")
string(SHA256 digest "${text}\n")
set(source "// Made by the build (cmake/SchemaSourceDigest.cmake) from the schema's definition files.
#include \"core/vykDbSchemaSource.h\"

QString StationDefinitionsSourceDigest()
{
    return QStringLiteral(\"${digest}\");
}

QStringList StationSchemaFileNames()
{
    return {
${names}    };
}
")
# Written only when it changes, so an edit of a step file rebuilds nothing.
if(EXISTS "${OUT}")
    file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL source)
    file(WRITE "${OUT}" "${source}")
endif()
