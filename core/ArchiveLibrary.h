#pragma once
// libarchive and FreeXL, loaded when a spreadsheet is first imported or a waste
// archive first made or read, instead of with the program: most starts use neither,
// and libarchive brings its compression and crypto libraries along.

#include <QString>

#include <archive.h>
#include <archive_entry.h>
#include <freexl.h>

#include "core/vykLoadedLibrary.h"

// The libarchive functions the sheet reader (.xlsx) and the waste archives use.
#define VYK_ARCHIVE_FUNCTIONS(F)                                                                                       \
    F(archive_read_new) F(archive_read_free) F(archive_read_support_format_zip_seekable)                               \
    F(archive_read_support_format_7zip) F(archive_read_open_filename) F(archive_read_next_header)                      \
    F(archive_read_data) F(archive_read_data_skip) F(archive_error_string) F(archive_errno) F(archive_write_new)       \
    F(archive_write_free) F(archive_write_set_format_7zip) F(archive_write_set_format_option)                          \
    F(archive_write_open_filename) F(archive_write_header) F(archive_write_data) F(archive_write_close)                \
    F(archive_entry_new) F(archive_entry_free) F(archive_entry_pathname) F(archive_entry_filetype)                     \
    F(archive_entry_set_pathname_utf8) F(archive_entry_set_filetype) F(archive_entry_set_perm)                         \
    F(archive_entry_set_size) F(archive_entry_set_mtime)

// The FreeXL functions the sheet reader (.xls) uses.
#define VYK_FREEXL_FUNCTIONS(F)                                                                                        \
    F(freexl_open) F(freexl_close) F(freexl_select_active_worksheet) F(freexl_worksheet_dimensions)                    \
    F(freexl_get_cell_value)

struct TArchiveApi
{
    VYK_ARCHIVE_FUNCTIONS(VYK_LOADED_FUNCTION_MEMBER)
};

struct TFreexlApi
{
    VYK_FREEXL_FUNCTIONS(VYK_LOADED_FUNCTION_MEMBER)
};

// The loaded functions, or nullptr when the library cannot be loaded (why says so).
// Each loads once; safe from any thread.
const TArchiveApi *ArchiveApi(QString *why = nullptr);
const TFreexlApi *FreexlApi(QString *why = nullptr);
