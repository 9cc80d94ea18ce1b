#pragma once
// The two outputs over the agreements: the contract report (what each contract or
// decision accepted in a year and month, and the rest of its limits, from the templates
// "rep_contract_cust" and "rep_contract_wast") and the spreadsheet of contract lines
// ("Zestawienie umów", an .xlsx file).
#include <QString>

#include <functional>
#include <vector>

class QWidget;
class TRepContractDetailItem;
class TWeightOpt;

// Writes the lines into an .xlsx workbook; false when the file could not be written.
bool WriteContractLinesWorkbook(const std::vector<TRepContractDetailItem> &Lines, const QString &FileName,
                                const TWeightOpt &Options);
// "Zestawienie": asks for the file, writes it, tells the operator and offers to open
// it. -1 when there is no contract line (nothing asked), else 0.
int ExportContractLinesToExcel(QWidget *Owner, TWeightOpt *Options);
// The save dialog of the spreadsheet (tests put their own); empty: cancelled.
std::function<QString(QWidget *)> &ContractSpreadsheetFileChooser();
// Opens the file with the desktop's program (tests put their own).
std::function<void(const QString &)> &ContractOpenFile();

// Opens the report window, for decisions or for contracts with customers.
void OpenContractReport(QWidget *Owner, TWeightOpt *Options, bool Decisions);
