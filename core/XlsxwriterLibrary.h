#pragma once
// libxlsxwriter, loaded when the first workbook is written (a report, list or
// statement saved as a spreadsheet) instead of with the program: most starts write
// none, and it brings OpenSSL's crypto library along.
//
// XlsxWorkbookNew makes the workbook as workbook_new does, and gives nullptr (as
// workbook_new does when the file cannot be made) when the library cannot be loaded,
// the reason logged; every later call on that workbook goes through XlsxApi().

#include <xlsxwriter.h>

#include "core/vykLoadedLibrary.h"

// The libxlsxwriter functions the station's workbooks use.
#define VYK_XLSXWRITER_FUNCTIONS(F)                                                                                    \
    F(format_set_align) F(format_set_bg_color) F(format_set_bold) F(format_set_border)                                 \
    F(format_set_border_color) F(format_set_font_size) F(format_set_italic) F(format_set_num_format)                   \
    F(format_set_text_wrap) F(format_set_top) F(format_set_top_color) F(lxw_strerror) F(workbook_add_format)           \
    F(workbook_add_worksheet) F(workbook_close) F(workbook_new) F(worksheet_autofilter)                                \
    F(worksheet_center_horizontally) F(worksheet_fit_to_pages) F(worksheet_gridlines) F(worksheet_hide_zero)           \
    F(worksheet_merge_range) F(worksheet_set_column) F(worksheet_set_landscape) F(worksheet_write_blank)               \
    F(worksheet_write_boolean) F(worksheet_write_datetime) F(worksheet_write_formula)                                  \
    F(worksheet_write_formula_num) F(worksheet_write_number) F(worksheet_write_string)

struct TXlsxwriterApi
{
    VYK_XLSXWRITER_FUNCTIONS(VYK_LOADED_FUNCTION_MEMBER)
};

// workbook_new from the loaded library; nullptr when it cannot be made or the
// library cannot be loaded.
lxw_workbook *XlsxWorkbookNew(const char *FileName);
// The loaded functions: for use once XlsxWorkbookNew has given a workbook.
const TXlsxwriterApi &XlsxApi();
