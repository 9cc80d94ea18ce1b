#include "options/OptionsModuleKeys.h"

#include <QWidget>

#include "core/uEncryptStr.h"
#include "core/vykConfig.h"

namespace {

struct TModuleKey
{
    const char *Control;
    const char *Section;
    const char *Key;
    TOptionType Type;
};

using T = TOptionType;

const TModuleKey kKeys[] = {
    // Invoices.
    {"chbInvoiceEnabled", "Invoice", "Enabled", T::Bool},
    {"chbInvoiceShowAfterWeighing", "Invoice", "ShowAfterWeighing", T::Bool},
    {"chbInvoiceMg", "Invoice", "ValuesInMg", T::Bool},
    {"chbInvoiceProdWithCode", "Invoice", "ProductWithCode", T::Bool},
    {"chbInvoiceCustWithCode", "Invoice", "CustomerWithCode", T::Bool},
    {"chbInvoiceIsAuthor", "Invoice", "WithAuthor", T::Bool},
    {"chbInvoiceFiltering", "Invoice", "Filtering", T::Bool},
    {"cmbInvoiceNumbering", "Invoice", "Numbering", T::Index},
    {"seInvoicePriceAccuracy", "Invoice", "PriceAccuracy", T::Integer},
    {"chbInvoiceDefaultPrinter", "Invoice", "DefaultPrinter", T::Bool},
    {"cmbInvoicePrinter", "Invoice", "PrinterName", T::ComboText},
    {"EdtInvoiceCopy", "Invoice", "Copies", T::Integer},
    {"cmbInvoiceFormat", "Invoice", "Format", T::Index},
    {"chbInvoiceNoPreview", "Invoice", "NoPreview", T::Bool},
    {"chbInvoiceRotate90", "Invoice", "Rotate90", T::Bool},
    {"rbInvoicePrintText", "Invoice", "PrintText", T::Bool},
    {"cmbInvoiceMatrixESC", "Invoice", "MatrixESC", T::Index},
    {"chbInvoiceMatrixOEM", "Invoice", "MatrixOEM", T::Bool},
    {"chbInvoiceMatrixGraphic", "Invoice", "MatrixGraphic", T::Bool},
    {"chbInvoiceMatrixEOP", "Invoice", "MatrixEOP", T::Bool},
    {"edtInvoiceCustom", "Invoice", "InvoiceTemplatePath", T::String},
    {"edtInvoiceCorCustom", "Invoice", "CorrectionTemplatePath", T::String},
    {"edtInvoiceFooter1", "Invoice", "Footer1", T::String},
    {"edtInvoiceFooter2", "Invoice", "Footer2", T::String},
    // ERP links: the main and archive databases, Subiekt, mass updates, Optima.
    {"edtAxaptaServer", "Axapta", "Server", T::String},
    {"edtAxaptaDatabase", "Axapta", "Database", T::String},
    {"edtAxaptaUser", "Axapta", "User", T::Scrambled},
    {"edtAxaptaPass", "Axapta", "Pass", T::Scrambled},
    {"chbAxaptaWndAuth", "Axapta", "WindowsAuth", T::Bool},
    {"edtAxaptaServerArch", "Axapta", "ServerArch", T::String},
    {"edtAxaptaDatabaseArch", "Axapta", "DatabaseArch", T::String},
    {"edtAxaptaUserArch", "Axapta", "UserArch", T::Scrambled},
    {"edtAxaptaPassArch", "Axapta", "PassArch", T::Scrambled},
    {"chbAxaptaWndAuthArch", "Axapta", "WindowsAuthArch", T::Bool},
    {"edtAxaptaOddzial", "Axapta", "Branch", T::String},
    {"edtSubiektUserName", "Subiekt", "User", T::Scrambled},
    {"EdtSubiektUserPass", "Subiekt", "Pass", T::Scrambled},
    {"chbSubiektCratePZ", "Subiekt", "CreateDocuments", T::Bool},
    {"cmbSubiektPrint", "Subiekt", "PrintMode", T::Index},
    {"chbMassUpdate", "MassUpdate", "Enabled", T::Bool},
    {"edtMassUpdateSeconds", "MassUpdate", "Seconds", T::Integer},
    {"edtMassUpdateGreater", "MassUpdate", "Greater", T::Integer},
    {"chbOptimaAPI", "OptimaAPI", "Enabled", T::Bool},
    {"edtOptimaCompany", "OptimaAPI", "Company", T::String},
    {"edtOptimaDir", "OptimaAPI", "Folder", T::String},
    {"edtOptimaAccount", "OptimaAPI", "Account", T::String},
    // The light-state database.
    {"chbTrLgtActive", "TrafficLightDb", "Active", T::Bool},
    {"edtTrLgtSrv", "TrafficLightDb", "Server", T::String},
    {"edtTrLgtDB", "TrafficLightDb", "Database", T::String},
    {"edtTrLgtUser", "TrafficLightDb", "User", T::Scrambled},
    {"edtTrLgtPassw", "TrafficLightDb", "Password", T::Scrambled},
    {"edtTrLgtTable", "TrafficLightDb", "Table", T::String},
    {"cmbTrLgtType", "TrafficLightDb", "Mode", T::Index},
    {"seTrLgtTareTolerance", "TrafficLightDb", "TareTolerance", T::Integer},
};

} // namespace

QStringList ModuleSettingControls()
{
    QStringList names;
    for (const TModuleKey &k : kKeys)
        names << QString::fromLatin1(k.Control);
    return names;
}

void AddModuleSettingRows(QWidget *Root, TOptionTable &Table, TConfig *Config)
{
    for (const TModuleKey &k : kKeys) {
        QWidget *control = FindOptionControl(Root, QString::fromLatin1(k.Control));
        if (!control)
            continue;
        const QString section = QString::fromLatin1(k.Section), key = QString::fromLatin1(k.Key);
        // The design value stands for a key the file does not have.
        const QVariant design = OptionControlValue(control, k.Type);
        TOptionRow row{QString::fromLatin1(k.Control), section, key, k.Type, TOptionRule::Changed, nullptr, nullptr,
                       nullptr};
        row.Held = [Config, section, key, type = k.Type, design]() -> QVariant {
            if (!Config || !Config->Elements().Find(section, key))
                return design;
            switch (type) {
            case T::Bool:
                return Config->ReadBool(section, key, design.toBool());
            case T::Index:
            case T::Integer:
                return Config->ReadInteger(section, key, design.toInt());
            case T::Scrambled:
                return TEncryptStr::DecryptText(Config->ReadString(section, key, QString()));
            default:
                return Config->ReadString(section, key, design.toString());
            }
        };
        Table.push_back(std::move(row));
    }
}
