// The ticket page's custom templates and logos, and the invoice page's template
// choices (part of TOptionsPageActions).
#include "options/OptionsPageActions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/ModuleDataBase.h"
#include "core/vykConfig.h"
#include "core/vykDb.h"
#include "core/vykResources.h"
#include "core/vykTypes.h"
#include "core/vykUtils.h"
#include "core/widgets/frmInputText.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "options/frmOptions.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/engine/vykReport.h"
#include "printouts/engine/vykReportCatalogue.h"
#include "printouts/frmAdditionalTicket.h"
#include "weighing/station/modTicket.h"

namespace {

QPushButton *ActionButton(QWidget *Parent, QBoxLayout *Row, const QString &Name, const QString &Caption,
                          const QString &Hint = QString())
{
    auto *b = new QPushButton(Caption, Parent);
    // The object name is how other methods find the button: ChBoxLogoActiveClick looks up the logo
    // buttons by it.
    b->setObjectName(Name);
    b->setToolTip(Hint);
    Row->addWidget(b);
    return b;
}

// Copies Source over Target; false when the copy is not there afterwards.
bool CopyOver(const QString &Source, const QString &Target)
{
    // Canonical paths resolve links and relative parts, so two spellings of one file match.
    // Without this check, removing the target would delete the source before it could be copied.
    if (QFileInfo(Source).canonicalFilePath() == QFileInfo(Target).canonicalFilePath())
        return true;
    // QFile::copy refuses to overwrite, so the old target has to go first.
    QFile::remove(Target);
    return QFile::copy(Source, Target);
}

} // namespace

// Adds the template and logo controls to pages that already exist, finding each host by object
// name, so it must run after those pages are built. A part whose host is not found is left out.
// The description prompt and the assignment window are held as function members, which the action
// methods call instead of opening a window themselves.
void TOptionsPageActions::BuildTemplateControls()
{
    TemplateFolder = CustomTemplateFolder();
    LogoFolder = JoinPath(GetSpecialFolder(CSIDL_COMMON_APPDATA), QStringLiteral("Orvel/Vyk/logofiles"));
    // Returns false on cancel and leaves the description as it was; the import then stops before
    // anything is copied.
    AskDescription = [this](QString &description) {
        TInputText input;
        input.MaxLength = 255;
        if (!ExecuteInputText(&m_form, input))
            return false;
        description = input.Text;
        return true;
    };

    // "Niestandardowe kwity ważenia" on the ticket page.
    QWidget *first = m_form.findChild<QWidget *>(QStringLiteral("TabSheetTicket1"));
    QTabWidget *tabs = nullptr;
    // A QTabWidget keeps its pages in an inner stacked widget, so the page's direct parent is not
    // the tab widget; the loop climbs until it meets one or runs out of parents.
    for (QWidget *w = first ? first->parentWidget() : nullptr; w && !tabs; w = w->parentWidget())
        tabs = qobject_cast<QTabWidget *>(w);
    // The name check keeps a second call from adding the tab again.
    if (tabs && !m_form.findChild<QWidget *>(QStringLiteral("TabSheetTicket3"))) {
        auto *custom = new QWidget(tabs);
        custom->setObjectName(QStringLiteral("TabSheetTicket3"));
        auto *l = new QVBoxLayout(custom);
        auto *bar = new QHBoxLayout;
        bar->setObjectName(QStringLiteral("ToolBar1"));
        auto *add = ActionButton(custom, bar, QStringLiteral("ToolButton1"), QStringLiteral("Dodaj"),
                                 QStringLiteral("Przyporządkuj element do niestandardowego kwitu ważenia"));
        auto *del = ActionButton(custom, bar, QStringLiteral("ToolButton2"), QStringLiteral("Usuń"),
                                 QStringLiteral("Usuń powiązanie wskazanego elementu z niestandardowym kwitem ważenia"));
        auto *import = ActionButton(custom, bar, QStringLiteral("ToolButton4"), QStringLiteral("Import kwitu"),
                                    QStringLiteral("Importuj niestandardowy szablon kwitu ważenia"));
        auto *designer = ActionButton(custom, bar, QStringLiteral("ToolButton10"), QStringLiteral("Edytor kwitów"));
        bar->addStretch(1);
        l->addLayout(bar);
        // RefreshTicketList fills these five columns by position, so the headings and its field
        // list must stay in the same order.
        m_ticketRows = new QStandardItemModel(0, 5, custom);
        m_ticketRows->setHorizontalHeaderLabels({QStringLiteral("Opis kwitu ważenia"), QStringLiteral("Nazwa produktu"),
                                                 QStringLiteral("Nazwa klienta"), QStringLiteral("Adres"),
                                                 QStringLiteral("Typ ważenia")});
        m_ticketGrid = new QTableView(custom);
        m_ticketGrid->setObjectName(QStringLiteral("DBGridTicket"));
        m_ticketGrid->setModel(m_ticketRows);
        // The delete action works on the current row, hence whole-row, single selection. Cells are
        // read-only because the model is a copy and edits in it would not reach the database.
        m_ticketGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_ticketGrid->setSelectionMode(QAbstractItemView::SingleSelection);
        m_ticketGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_ticketGrid->horizontalHeader()->setStretchLastSection(true);
        l->addWidget(m_ticketGrid, 1);
        tabs->addTab(custom, QStringLiteral("Niestandardowe kwity ważenia"));
        connect(add, &QPushButton::clicked, this, [this] { AkcAddTicketToProductExecute(); });
        connect(del, &QPushButton::clicked, this, [this] { AkcDelTicketFromProductExecute(); });
        ExecAssignmentWindow = [this] {
            TFormAdditionalTicket window(&m_form, m_options);
            return window.exec() == QDialog::Accepted;
        };
        // The list as it stands each time the ticket page is shown.
        if (m_form.JvPgLst)
            connect(m_form.JvPgLst, &QStackedWidget::currentChanged, this, [this](int index) {
                // The stack counts pages from 0 and opTicket from 1, hence the minus 1.
                if (index == opTicket - 1)
                    RefreshTicketList();
            });
        connect(import, &QPushButton::clicked, this, [this] { AkcImportTicketExecute(); });
        connect(designer, &QPushButton::clicked, this, [this] { actReportDesignerExecute(); });
    }

    // "Logo": the enterprise, its picture, load and clear.
    if (auto *logo = m_form.findChild<QWidget *>(QStringLiteral("tsReceiptLogo"))) {
        auto *host = new QWidget(logo);
        host->setObjectName(QStringLiteral("pnlReceiptLogo"));
        auto *l = new QVBoxLayout(host);
        // A combo already on the form is reused and moves into this row with the layout. One made
        // here starts empty, and while it has no items the logo actions neither load nor store a
        // path.
        auto *company = m_form.findChild<QComboBox *>(QStringLiteral("CmbBoxLogoCmp"));
        if (!company) {
            company = new QComboBox(host);
            company->setObjectName(QStringLiteral("CmbBoxLogoCmp"));
        }
        auto *companyRow = new QHBoxLayout;
        companyRow->addWidget(new QLabel(QStringLiteral("Firma"), host));
        companyRow->addWidget(company, 1);
        l->addLayout(companyRow);
        auto *row = new QHBoxLayout;
        auto *load = ActionButton(host, row, QStringLiteral("BtnLoadLogo"), QStringLiteral("Wczytaj logo"));
        auto *clear = ActionButton(host, row, QStringLiteral("BtnClearLogo"), QStringLiteral("Usuń logo"));
        row->addStretch(1);
        l->addLayout(row);
        auto *image = new QLabel(host);
        image->setObjectName(QStringLiteral("ImageLogo"));
        image->setMinimumSize(213, 90);
        image->setFrameShape(QFrame::StyledPanel);
        l->addWidget(image);
        // Pairs of object name and shown text; ChBoxLogoActiveClick enables the notes by these
        // names.
        const char *notes[][2] = {{"LblLogoInfo", "Rozmiar pliku: max 500 KB"},
                                  {"LblLogoInfo1", "Optymalne wymiary pliku:"},
                                  {"LblLogoInfo2", "90x213 pikseli"}};
        for (const auto &n : notes) {
            auto *note = new QLabel(QString::fromUtf8(n[1]), host);
            note->setObjectName(QString::fromLatin1(n[0]));
            l->addWidget(note);
        }
        // rowCount() is the first row after the existing ones, and a column span of -1 reaches to
        // the right edge.
        if (auto *grid = qobject_cast<QGridLayout *>(logo->layout()))
            grid->addWidget(host, grid->rowCount(), 0, 1, -1);
        else if (auto *box = qobject_cast<QBoxLayout *>(logo->layout()))
            box->addWidget(host);
        // activated comes from a choice by the user, so filling the combo or setting its index in
        // code does not trigger a preview.
        connect(company, &QComboBox::activated, this, [this] { ShowEnterpriseLogo(); });
        if (auto *active = m_form.findChild<QCheckBox *>(QStringLiteral("ChBoxLogoActive"))) {
            connect(active, &QCheckBox::toggled, this, [this] { ChBoxLogoActiveClick(); });
            // toggled reports changes, so the starting state has to be applied by hand once.
            ChBoxLogoActiveClick();
        }
        connect(load, &QPushButton::clicked, this, [this] { AkcOpenLogoExecute(); });
        connect(clear, &QPushButton::clicked, this, [this] { AkcDelLogoExecute(); });
        // The preview follows the enterprise each time "Ustawienia dodatkowe" is shown.
        if (auto *more = m_form.findChild<QTabWidget *>(QStringLiteral("TabSheetTicket2")); more && tabs)
            connect(tabs, &QTabWidget::currentChanged, this, [this, tabs, more] {
                if (tabs->currentWidget() == more)
                    ShowEnterpriseLogo();
            });
    }

    // The invoice page's template buttons.
    for (const bool correction : {false, true}) {
        const QString add = correction ? QStringLiteral("actInvoiceCorCustomAdd") : QStringLiteral("actInvoiceCustomAdd");
        const QString del = correction ? QStringLiteral("actInvoiceCorCustomDel") : QStringLiteral("actInvoiceCustomDel");
        if (auto *b = m_form.findChild<QPushButton *>(add))
            connect(b, &QPushButton::clicked, this, [this, correction] { actInvoiceCustomAddExecute(correction); });
        if (auto *b = m_form.findChild<QPushButton *>(del))
            connect(b, &QPushButton::clicked, this, [this, correction] { actInvoiceCustomDelExecute(correction); });
    }
}

// Writes the store to its file now. With no store or no file name it returns false without a
// message, while a failed save shows the store's last error. The logo actions do not look at the
// result.
bool TOptionsPageActions::SaveStoreNow()
{
    if (!m_config || m_config->FileName().isEmpty())
        return false;
    if (m_config->Save())
        return true;
    Tell(true, m_config->LastError());
    return false;
}

// ---------------------------------------------------------------------------
// Custom ticket templates.

void TOptionsPageActions::AkcImportTicketExecute()
{
    // Every question is asked before the first file is touched, so a cancel at any point leaves
    // the template folder unchanged.
    const QString ext = vykreport::TemplateExtension();
    const QString source = ChooseFile(QString(), QString(),
                                      QStringLiteral("Kwit ważenia (*%1)").arg(ext));
    if (source.isEmpty())
        return;
    // The extension exactly as the engine writes it (letter case counts).
    const QFileInfo fi(source);
    if (!fi.isFile() || !fi.fileName().endsWith(ext, Qt::CaseSensitive))
        return;
    const QString info = vykreport::TemplateDescriptionFile(source);
    QString description;
    // A description file that belongs to the source is copied along; the user is asked to type one
    // when there is none.
    const bool typed = !QFileInfo::exists(info);
    if (typed && !(AskDescription && AskDescription(description)))
        return;
    const QDir folder(TemplateFolder);
    const QString target = folder.filePath(fi.fileName());
    const QString targetInfo = vykreport::TemplateDescriptionFile(target);
    // Just the template is checked for an older copy; agreeing also replaces its description.
    if (QFileInfo::exists(target) && !Ask(FormatText(strtxtTemplateTicketExists, {fi.fileName()})))
        return;
    QDir().mkpath(TemplateFolder);
    // The && order means the description is handled after the template has been copied, and a
    // failure of either gives the same message.
    const bool copied = CopyOver(source, target) && (typed ? vykreport::WriteTemplateDescription(targetInfo, description)
                                                           : CopyOver(info, targetInfo));
    if (!copied) {
        Tell(true, FormatText(Text("TemplateNotCopied"), {QDir::toNativeSeparators(target)}));
        return;
    }
    Tell(false, strtxtAddTicketTplFile);
}

void TOptionsPageActions::RefreshTicketList()
{
    if (!m_ticketRows)
        return;
    // removeRows keeps the column headings, which clear() would drop. Emptying first also means
    // that the list is blank, not stale, when there is no connection.
    m_ticketRows->removeRows(0, m_ticketRows->rowCount());
    if (!ModuleDataBase || !ModuleDataBase->ConnectionVykDB || !ModuleDataBase->ConnectionVykDB->Connected())
        return;
    // Made on first use and kept, so the refresh and the delete share one module.
    if (!m_ticket)
        m_ticket = new TModuleTicket(this, m_options);
    m_ticket->OpenTicketList();
    TDbQuery *q = m_ticket->QTicketProductList;
    // A database error while reading ends the loop, not the method: the rows read so far stay, and
    // CloseTicketList below is still reached.
    try {
        for (; q->Active() && !q->Eof(); q->Next()) {
            QList<QStandardItem *> row;
            for (const char *field : {"OPIS_KWITU", "NAZWA_PRODUKTU", "KLIENT_NAZWA", "KLIENT_ADRES", "TYP_WAZENIA"})
                row << new QStandardItem(q->FieldByName(QString::fromLatin1(field)).AsString());
            // The record's ID travels unseen on the first cell; the delete action reads it back
            // from there.
            row[0]->setData(q->FieldByName(QStringLiteral("ID")).AsInteger(), Qt::UserRole);
            m_ticketRows->appendRow(row);
        }
    } catch (const EDatabaseError &e) {
        qWarning("custom ticket list not read: %s", qPrintable(e.Message));
    }
    m_ticket->CloseTicketList();
    // Makes the first row current, so a delete without a click has a row to act on.
    if (m_ticketRows->rowCount() > 0)
        m_ticketGrid->selectRow(0);
}

void TOptionsPageActions::AkcAddTicketToProductExecute()
{
    if (ExecAssignmentWindow && ExecAssignmentWindow())
        RefreshTicketList();
}

void TOptionsPageActions::AkcDelTicketFromProductExecute()
{
    if (!m_ticketRows || m_ticketRows->rowCount() == 0)
        return;
    if (!Ask(Text("DelTicket")))
        return;
    const QModelIndex current = m_ticketGrid->currentIndex();
    // With no current row the first is taken; the check above for an empty list means there is
    // one.
    const int row = current.isValid() ? current.row() : 0;
    const int id = m_ticketRows->item(row, 0)->data(Qt::UserRole).toInt();
    if (!m_ticket)
        m_ticket = new TModuleTicket(this, m_options);
    m_ticket->DeleteTicket(id);
    // Reloaded from the database rather than removed from the model, so the grid shows what is
    // really stored.
    RefreshTicketList();
}

// ---------------------------------------------------------------------------
// Logos.

namespace {

bool IsLogoPicture(const QString &File)
{
    static const QStringList kinds{QStringLiteral(".bmp"), QStringLiteral(".jpg"), QStringLiteral(".png"),
                                   QStringLiteral(".ico"), QStringLiteral(".wmf"), QStringLiteral(".emf")};
    // Decided by the ending of the lower-cased name, not by content: "LOGO.PNG" passes,
    // "logo.jpeg" does not.
    const QString name = File.toLower();
    for (const QString &k : kinds)
        if (name.endsWith(k))
            return true;
    return false;
}

} // namespace

void TOptionsPageActions::ShowEnterpriseLogo()
{
    auto *image = m_form.findChild<QLabel *>(QStringLiteral("ImageLogo"));
    auto *active = m_form.findChild<QCheckBox *>(QStringLiteral("ChBoxLogoActive"));
    auto *company = m_form.findChild<QComboBox *>(QStringLiteral("CmbBoxLogoCmp"));
    if (!image)
        return;
    // Cleared first so that every early return below leaves an empty preview instead of the logo
    // of the enterprise shown before.
    image->clear();
    if (!active || !active->isChecked() || !company || company->count() == 0 || company->currentIndex() < 0 || !m_config)
        return;
    const int id = company->currentData().toInt();
    // Read without adding a key for an enterprise that has none.
    if (!m_config->Elements().Find(QStringLiteral("Logo"), LogoKey(id)))
        return;
    const QString path = m_config->ReadString(QStringLiteral("Logo"), LogoKey(id), QString());
    // A stored path whose file is gone shows nothing. Scaling keeps the proportions: in a 213x90
    // label a 426x90 picture becomes 213x45.
    if (!path.isEmpty() && QFileInfo::exists(path))
        image->setPixmap(QPixmap(path).scaled(image->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TOptionsPageActions::ChBoxLogoActiveClick()
{
    // The logo is chosen and shown only for tickets that print it.
    auto *active = m_form.findChild<QCheckBox *>(QStringLiteral("ChBoxLogoActive"));
    const bool on = active && active->isChecked();
    for (const char *name : {"BtnLoadLogo", "BtnClearLogo", "LblLogoInfo", "LblLogoInfo1", "LblLogoInfo2", "CmbBoxLogoCmp"})
        EnableControls({m_form.findChild<QWidget *>(QString::fromLatin1(name))}, on);
    ShowControls({m_form.findChild<QWidget *>(QStringLiteral("ImageLogo"))}, on);
}

void TOptionsPageActions::AkcOpenLogoExecute()
{
    const QString file = ChooseFile(QString(), QString(),
                                    QStringLiteral("Obrazy (*.bmp *.jpg *.png *.ico *.wmf *.emf)"));
    if (file.isEmpty() || !IsLogoPicture(file))
        return;
    auto *image = m_form.findChild<QLabel *>(QStringLiteral("ImageLogo"));
    const QPixmap picture(file);
    // The preview changes even when no enterprise is selected; the checks below then end the
    // method before anything is copied or stored.
    if (image)
        image->setPixmap(picture.isNull() ? QPixmap()
                                          : picture.scaled(image->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    auto *company = m_form.findChild<QComboBox *>(QStringLiteral("CmbBoxLogoCmp"));
    if (!company || company->count() == 0 || company->currentIndex() < 0 || !QFileInfo::exists(file) || !m_config)
        return;
    QDir().mkpath(LogoFolder);
    // The setting points to a copy in LogoFolder, so the logo stays available when the chosen file
    // is moved or deleted.
    const QString copy = QDir(LogoFolder).filePath(QFileInfo(file).fileName());
    if (!CopyOver(file, copy)) {
        Tell(true, FormatText(Text("TemplateNotCopied"), {QDir::toNativeSeparators(copy)}));
        return;
    }
    // Stored after the copy has succeeded, so the key does not name a file that was not written,
    // and saved to disk at once rather than with the rest of the window.
    m_config->WriteString(QStringLiteral("Logo"), LogoKey(company->currentData().toInt()), copy);
    SaveStoreNow();
}

void TOptionsPageActions::AkcDelLogoExecute()
{
    if (auto *image = m_form.findChild<QLabel *>(QStringLiteral("ImageLogo")))
        image->clear();
    auto *active = m_form.findChild<QCheckBox *>(QStringLiteral("ChBoxLogoActive"));
    auto *company = m_form.findChild<QComboBox *>(QStringLiteral("CmbBoxLogoCmp"));
    if (!active || !active->isChecked() || !company || company->count() == 0 || company->currentIndex() < 0 || !m_config)
        return;
    const QString key = LogoKey(company->currentData().toInt());
    // Find comes before ReadString so that asking does not add the key. A path that is absent or
    // already empty needs no write.
    if (!m_config->Elements().Find(QStringLiteral("Logo"), key)
        || m_config->ReadString(QStringLiteral("Logo"), key, QString()).isEmpty())
        return;
    // The key stays with an empty path, which ShowEnterpriseLogo treats as no logo; the copied
    // picture remains in LogoFolder.
    m_config->WriteString(QStringLiteral("Logo"), key, QString());
    SaveStoreNow();
}

// ---------------------------------------------------------------------------
// Custom invoice templates.

void TOptionsPageActions::actInvoiceCustomAddExecute(bool Correction)
{
    auto *edit = m_form.findChild<QLineEdit *>(Correction ? QStringLiteral("edtInvoiceCorCustom")
                                                          : QStringLiteral("edtInvoiceCustom"));
    if (!edit)
        return;
    const QString file = ChooseFile(QStringLiteral("Dodaj plik..."), QString(),
                                    QStringLiteral("Pliki kwitu (*%1)").arg(vykreport::TemplateExtension()));
    if (file.isEmpty())
        return;
    // Here just the path goes into the field, in absolute form so that it does not depend on the
    // working directory; no file is copied.
    edit->setText(QFileInfo(file).absoluteFilePath());
    // Tag records the last action on this field: 1 after a choice, -1 after a removal.
    edit->setProperty("Tag", 1);
}

void TOptionsPageActions::actInvoiceCustomDelExecute(bool Correction)
{
    auto *edit = m_form.findChild<QLineEdit *>(Correction ? QStringLiteral("edtInvoiceCorCustom")
                                                          : QStringLiteral("edtInvoiceCustom"));
    // An empty field has nothing to remove, so the question is not asked.
    if (!edit || edit->text().isEmpty())
        return;
    if (!Ask(Text("DelPrintTemplate")))
        return;
    edit->clear();
    edit->setProperty("Tag", -1);
}
