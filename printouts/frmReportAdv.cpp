/*
 * Builds a three-step report wizard and turns its choices into a preview, a PDF for e-mail, an
 * Excel workbook or a saved JSON template. The constructor creates the widgets and then fills them
 * from Catalogue, whose column entries stay linked to the rows of LvColumns by address. For a run,
 * TickedColumns and RunData read the widgets afresh, and RunReportAdv fills the shared Rows and a
 * list of captions from them. GenerateReport binds Rows to Report and shows it, while ExportExcel
 * writes the same rows cell by cell. Each run clears Rows first, so the dataset holds the result
 * of the latest run only.
 */
#include "core/vykTestSeam.h"
#include "printouts/frmReportAdv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "core/XlsxwriterLibrary.h"

#include "core/widgets/vykDateEdits.h"
#include "core/vykPlatform.h"
#include "core/vykDb.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "core/vykPlatform.h"
#include "dictionaries/dictData.h"
#include "dictionaries/windows/frmTabGrid.h"
#include "printouts/engine/vykReportPaint.h"
#include "printouts/frmReport.h"
#include "printouts/vykReportOutput.h"
#include "shell/vykWeightClasses.h"

using namespace vykreport;

// When set, it replaces the dictionary window in ChooseTableElements: it gets the table index 0 to
// 10 and the current list, edits the list in place and returns false to cancel.
TTestSeam<bool(int, QList<TSimpleItem> &)> TFormReportAdv::PickTableElements;
// ExportExcel and SaveTemplate both ask for their target here, each with its own filter. An empty
// name means the user cancelled, and an unset function is treated the same way.
std::function<QString(QWidget *, const QString &)> TFormReportAdv::AskFile = [](QWidget *parent, const QString &filter) {
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Eksport Excel..."), QString(), filter);
};

// The options are read here without a null check, so they have to be given, and
// ChooseTableElements uses them again later, so they must outlive the dialog. The widgets are all
// created and connected before any list is loaded, because the loading part below calls
// ApplyDateRange and ReportKindClick, which touch them.
TFormReportAdv::TFormReportAdv(QWidget *owner, TWeightOpt *options)
    : QDialog(owner), Criteria(std::make_unique<TReportAdvItem>()),
      Catalogue(std::make_unique<TReportAdvDictionary>(options)), m_options(options)
{
    setObjectName(QStringLiteral("FormReportAdv"));
    setWindowTitle(QStringLiteral("Generator raportów"));
    auto *top = new QVBoxLayout(this);
    auto *tabs = new QTabWidget;
    top->addWidget(tabs);
    // Page 1.
    auto *p1 = new QWidget;
    auto *f1 = new QFormLayout(p1);
    CmbCompany = new QComboBox;
    f1->addRow(QStringLiteral("FIRMA"), CmbCompany);
    ChbScale = new QCheckBox(QStringLiteral("WAGA"));
    CmbScale = new QComboBox;
    f1->addRow(ChbScale, CmbScale);
    RBtnDay = new QRadioButton(QStringLiteral("BIEŻĄCY DZIEŃ"));
    RBtnWeek = new QRadioButton(QStringLiteral("BIEŻĄCY TYDZIEŃ"));
    RBtnMonth = new QRadioButton(QStringLiteral("BIEŻĄCY MIESIĄC"));
    RBtnAny = new QRadioButton(QStringLiteral("DOWOLNA DATA"));
    auto *ranges = new QHBoxLayout;
    for (QRadioButton *r : {RBtnDay, RBtnWeek, RBtnMonth, RBtnAny})
        ranges->addWidget(r);
    f1->addRow(ranges);
    DTFrom = NewDateEdit();
    TimeFrom = new QTimeEdit;
    DTTo = NewDateEdit();
    TimeTo = new QTimeEdit;
    // Seconds are shown so that the end of a day reads 23:59:59 and not just 23:59.
    TimeTo->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    // The dates as every window of the station writes them.
    DTFrom->setDisplayFormat(FormatSettings().ShortDateFormat);
    DTTo->setDisplayFormat(FormatSettings().ShortDateFormat);
    auto *from = new QHBoxLayout;
    from->addWidget(DTFrom);
    from->addWidget(new QLabel(QStringLiteral("Godz.")));
    from->addWidget(TimeFrom);
    f1->addRow(QStringLiteral("Data od"), from);
    auto *to = new QHBoxLayout;
    to->addWidget(DTTo);
    to->addWidget(new QLabel(QStringLiteral("Godz.")));
    to->addWidget(TimeTo);
    f1->addRow(QStringLiteral("Data do"), to);
    EdtVehNbr = new QLineEdit;
    EdtVehNbr->setMaxLength(500);
    // textEdited fires for typing only, not for setText, so writing the upper-case text back does
    // not call this again. setText moves the cursor to the end, hence the saved position: without
    // it, a letter typed in the middle would throw the cursor behind the last one.
    connect(EdtVehNbr, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int pos = EdtVehNbr->cursorPosition();
        EdtVehNbr->setText(t.toUpper());
        EdtVehNbr->setCursorPosition(pos);
    });
    f1->addRow(QStringLiteral("NR REJESTRACYJNY / NR WAGONU"), EdtVehNbr);
    tabs->addTab(p1, QStringLiteral("Krok 1 z 3"));
    // Page 2.
    auto *p2 = new QWidget;
    auto *f2 = new QFormLayout(p2);
    // The index in TableEdits is the index of the dictionary table, so inactive tables keep a null
    // entry instead of being left out. With tables 0 and 2 active, entry 1 stays null, and whoever
    // walks the vector has to test for that.
    TableEdits.assign(11, nullptr);
    for (int i = 0; i < 11; ++i) {
        const TCnfTable *t = options->DictionaryTables[size_t(i)].get();
        if (!t || !t->Active)
            continue;
        auto *e = new QLineEdit;
        e->setReadOnly(true);
        e->setObjectName(QStringLiteral("FormReportAdv_FrameWlstEdit_%1").arg(i));
        auto *b = new QPushButton(QStringLiteral("Zmień"));
        b->setProperty("tag", i);
        // The index is captured by value; a reference to the loop variable would dangle by the
        // time the button is clicked.
        connect(b, &QPushButton::clicked, this, [this, i] { ChooseTableElements(i); });
        auto *row = new QHBoxLayout;
        row->addWidget(e);
        row->addWidget(b);
        f2->addRow(t->Name, row);
        TableEdits[size_t(i)] = e;
    }
    // Same scheme as for the tables: the position is the number of the info field, and a null
    // entry marks an inactive one.
    InfoEdits.assign(8, nullptr);
    for (int j = 0; j < 8; ++j) {
        const TCnfTable *t = options->InfoFields[size_t(j)].get();
        if (!t || !t->Active)
            continue;
        auto *e = new QLineEdit;
        e->setObjectName(QStringLiteral("FormReportAdv_FrameWlstInfo_%1").arg(j));
        f2->addRow(t->Name, e);
        InfoEdits[size_t(j)] = e;
    }
    auto *clearTabs = new QPushButton(QStringLiteral("Usuń kryteria wyszukiwania dla tabel"));
    auto *clearInfos = new QPushButton(QStringLiteral("Usuń kryteria wyszukiwania dla pól informacyjnych"));
    f2->addRow(clearTabs);
    f2->addRow(clearInfos);
    // The chosen elements live in Criteria and the edit only shows them as text, so both are
    // cleared together. Clearing the edit alone would leave the old elements to come back when the
    // picker is next opened.
    connect(clearTabs, &QPushButton::clicked, this, [this] {
        for (auto &t : Criteria->TableElements)
            t.Clear();
        for (QLineEdit *e : TableEdits)
            if (e)
                e->clear();
    });
    connect(clearInfos, &QPushButton::clicked, this, [this] {
        for (auto &t : Criteria->InfoTexts)
            t.Clear();
        for (QLineEdit *e : InfoEdits)
            if (e)
                e->clear();
    });
    tabs->addTab(p2, QStringLiteral("Krok 2 z 3"));
    // Page 3.
    auto *p3 = new QWidget;
    auto *v3 = new QVBoxLayout(p3);
    auto *kinds = new QHBoxLayout;
    ChBoxDetail = new QCheckBox(QStringLiteral("Raport szczegółowy"));
    ChBoxSum = new QCheckBox(QStringLiteral("Raport sumaryczny"));
    ChBoxGroup = new QCheckBox(QStringLiteral("Raport grupowy"));
    for (QCheckBox *b : {ChBoxDetail, ChBoxSum, ChBoxGroup})
        kinds->addWidget(b);
    v3->addLayout(kinds);
    auto *fields = new QFormLayout;
    m_fields = fields;
    CmbSumField = new QComboBox;
    fields->addRow(QStringLiteral("Sumowanie po polu:"), CmbSumField);
    // One combo for each grouping level; the array index matches GroupFields1 to GroupFields3 when
    // the combos are filled below.
    for (auto &c : CmbGroup) {
        c = new QComboBox;
        fields->addRow(QStringLiteral("Grupowanie po polu:"), c);
    }
    v3->addLayout(fields);
    auto *lists = new QHBoxLayout;
    LvColumns = new QListWidget;
    LvWgtTypes = new QListWidget;
    auto *upDown = new QVBoxLayout;
    auto *up = new QPushButton(QStringLiteral("▲"));
    auto *down = new QPushButton(QStringLiteral("▼"));
    upDown->addWidget(up);
    upDown->addWidget(down);
    lists->addWidget(LvColumns);
    lists->addLayout(upDown);
    lists->addWidget(LvWgtTypes);
    v3->addLayout(lists);
    CmbSort = new QComboBox;
    MemoNote = new QPlainTextEdit;
    MemoNote->setMaximumHeight(50);
    auto *f3 = new QFormLayout;
    f3->addRow(QStringLiteral("Sortowanie raportu po polu:"), CmbSort);
    f3->addRow(QStringLiteral("Uwagi"), MemoNote);
    v3->addLayout(f3);
    auto *out = new QHBoxLayout;
    BtnGenerate = new QPushButton(QStringLiteral("Generuj raport"));
    BtnGenerateSend = new QPushButton(QStringLiteral("Generuj i wyślij"));
    BtnExcel = new QPushButton(QStringLiteral("Excel"));
    BtnSaveTemplate = new QPushButton(QStringLiteral("Zapisz szablon"));
    for (QPushButton *b : {BtnGenerate, BtnGenerateSend, BtnExcel, BtnSaveTemplate})
        out->addWidget(b);
    v3->addLayout(out);
    tabs->addTab(p3, QStringLiteral("Krok 3 z 3"));
    auto *finish = new QPushButton(QStringLiteral("Zakończ"));
    top->addWidget(finish, 0, Qt::AlignRight);

    connect(finish, &QPushButton::clicked, this, &QDialog::close);
    connect(up, &QPushButton::clicked, this, [this] { MoveColumn(LvColumns->currentRow(), LvColumns->currentRow() - 1); });
    connect(down, &QPushButton::clicked, this, [this] { MoveColumn(LvColumns->currentRow(), LvColumns->currentRow() + 1); });
    connect(BtnGenerate, &QPushButton::clicked, this, [this] { GenerateReport(false); });
    connect(BtnGenerateSend, &QPushButton::clicked, this, [this] { GenerateReport(true); });
    connect(BtnExcel, &QPushButton::clicked, this, &TFormReportAdv::ExportExcel);
    connect(BtnSaveTemplate, &QPushButton::clicked, this, &TFormReportAdv::SaveTemplate);
    for (QCheckBox *b : {ChBoxDetail, ChBoxSum, ChBoxGroup})
        connect(b, &QCheckBox::clicked, this, [this, b] { ReportKindClick(b); });
    // clicked comes from the user only, so code that checks one of these buttons has to call
    // ApplyDateRange itself, as the constructor does.
    for (QRadioButton *r : {RBtnDay, RBtnWeek, RBtnMonth, RBtnAny})
        connect(r, &QRadioButton::clicked, this, &TFormReportAdv::ApplyDateRange);

    // Creation in its fixed order.
    TDbTransaction trans;
    InitTransaction(&trans);
    // The company name is the visible text and the ID is the item data, which RunData reads back.
    // Qt selects the first item added to an empty combo, so the company with the lowest ID is
    // preset.
    RunDbOperation(&trans, false, [&] {
        TDbQuery q;
        PrepareQuery(&q, &trans, QStringLiteral("select ID, NAZWA_FIRMY from LICENCJA order by ID"));
        q.Open();
        while (!q.Eof()) {
            CmbCompany->addItem(q.FieldByName(QStringLiteral("NAZWA_FIRMY")).AsString(),
                                q.FieldByName(QStringLiteral("ID")).AsInteger());
            q.Next();
        }
        return true;
    });
    Catalogue->LoadScales();
    for (const TReportAdvScale &s : Catalogue->Scales)
        CmbScale->addItem(s.Name, s.Id);
    // With no scales the index is -1, and currentData then converts to 0 in RunData.
    CmbScale->setCurrentIndex(Catalogue->Scales.empty() ? -1 : 0);
    RBtnDay->setChecked(true);
    ApplyDateRange();
    // setChecked emits no clicked signal, so the handler is called by hand to hide the summing and
    // grouping rows that do not belong to a detailed report.
    ChBoxDetail->setChecked(true);
    ReportKindClick(ChBoxDetail);
    Catalogue->LoadSumFields();
    for (const auto &i : Catalogue->SumFields)
        CmbSumField->addItem(i->Caption, i->Id);
    CmbSumField->setCurrentIndex(0);
    Catalogue->LoadGroupFields();
    const std::array<std::vector<std::unique_ptr<TRepTableItemIds>> *, 3> groups = {
        &Catalogue->GroupFields1, &Catalogue->GroupFields2, &Catalogue->GroupFields3};
    for (int g = 0; g < 3; ++g) {
        for (const auto &i : *groups[size_t(g)])
            CmbGroup[size_t(g)]->addItem(i->Caption, i->Id);
        // The second level starts on its second entry, the other two on their first. A list that
        // is too short leaves its combo without a choice: with a single entry in the second list,
        // 1 < 1 fails and the index becomes -1.
        const int want = g == 1 ? 1 : 0;
        CmbGroup[size_t(g)]->setCurrentIndex(want < CmbGroup[size_t(g)]->count() ? want : -1);
    }
    Catalogue->LoadColumns();
    for (const auto &c : Catalogue->Columns) {
        auto *it = new QListWidgetItem(c->Caption, LvColumns);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(c->DefaultOn ? Qt::Checked : Qt::Unchecked);
        // The row keeps the address of the catalogue's column as a plain number, and TickedColumns
        // casts it back. Reloading or clearing Catalogue->Columns while these rows exist would
        // leave them pointing at freed objects, so the list must be rebuilt along with it.
        it->setData(Qt::UserRole, QVariant::fromValue<quintptr>(quintptr(c.get())));
    }
    Catalogue->LoadWeighingTypes();
    for (const auto &t : Catalogue->WeighingTypes) {
        auto *it = new QListWidgetItem(t->Caption, LvWgtTypes);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
        it->setData(Qt::UserRole, t->Id);
    }
    Catalogue->LoadSortFields();
    for (const auto &s : Catalogue->SortFields)
        CmbSort->addItem(s->Caption, s->Id);
    CmbSort->setCurrentIndex(0);
}

TFormReportAdv::~TFormReportAdv() = default;

// Writes the period of the chosen button into the date and time editors. RunData reads only those
// editors, so a date changed by hand afterwards counts until a range button is clicked again.
void TFormReportAdv::ApplyDateRange()
{
    const QDate today = QDate::currentDate();
    QDate a = today, b = today;
    if (RBtnWeek->isChecked()) {
        // dayOfWeek runs from 1 for Monday to 7 for Sunday, so this goes back to Monday. On a
        // Wednesday it is addDays(1 - 3), two days back, and six days later is Sunday; on a Monday
        // it adds 0.
        a = today.addDays(1 - today.dayOfWeek());
        b = a.addDays(6);
    } else if (RBtnMonth->isChecked()) {
        a = QDate(today.year(), today.month(), 1);
        // The day before the first of the next month is the last day of this one, which spares a
        // table of month lengths and covers leap years.
        b = a.addMonths(1).addDays(-1);
    } else if (RBtnAny->isChecked()) {
        // A free range leaves the editors as they are, so the user starts from the period that was
        // set before.
        return;
    }
    DTFrom->setDate(a);
    TimeFrom->setTime(QTime(0, 0));
    DTTo->setDate(b);
    // The end goes to the last millisecond, so the final day belongs to the period in full.
    TimeTo->setTime(QTime(23, 59, 59, 999));
}

// Makes three check boxes act as one choice in which exactly one is ticked. It runs after Qt has
// toggled the box, so an unticked sender means the active kind was clicked again; it is ticked
// back and the rest stays unchanged.
void TFormReportAdv::ReportKindClick(QCheckBox *sender)
{
    if (!sender->isChecked()) {
        sender->setChecked(true);
        return;
    }
    for (QCheckBox *b : {ChBoxDetail, ChBoxSum, ChBoxGroup})
        if (b != sender) {
            // setChecked would not emit clicked anyway; the blocker also holds back toggled, so
            // clearing the other boxes notifies nobody.
            const QSignalBlocker block(b);
            b->setChecked(false);
        }
    ShowKindFields();
}

void TFormReportAdv::ShowKindFields()
{
    // A caption goes with its combo: none of them for a detailed report.
    const bool sum = ChBoxSum->isChecked(), group = ChBoxGroup->isChecked();
    m_fields->setRowVisible(CmbSumField, sum || group);
    for (QComboBox *c : CmbGroup)
        m_fields->setRowVisible(c, group);
}

// Swaps the contents of two rows, not the items themselves: text, tick and column link must travel
// together, or a caption would stand for another column. For neighbours this equals a move; for
// rows further apart it would be an exchange. The bounds check also covers the buttons' edge
// cases: with nothing selected from is -1, and "up" on the first row gives to = -1.
void TFormReportAdv::MoveColumn(int from, int to)
{
    if (from < 0 || to < 0 || from >= LvColumns->count() || to >= LvColumns->count())
        return;
    QListWidgetItem *a = LvColumns->item(from), *b = LvColumns->item(to);
    const QString text = a->text();
    const Qt::CheckState state = a->checkState();
    const QVariant link = a->data(Qt::UserRole);
    a->setText(b->text());
    a->setCheckState(b->checkState());
    a->setData(Qt::UserRole, b->data(Qt::UserRole));
    b->setText(text);
    b->setCheckState(state);
    b->setData(Qt::UserRole, link);
    // The selection follows the moved column, so pressing the button repeatedly carries the same
    // column further.
    LvColumns->setCurrentRow(to);
    LvColumns->scrollToItem(b);
}

// Lets the user pick elements of dictionary table i and stores them in Criteria, with a readable
// version in the edit. The list starts with the present choice. Cancelling leaves both untouched,
// while accepting an empty list empties both.
void TFormReportAdv::ChooseTableElements(int i)
{
    if (i < 0 || i > 10 || !TableEdits[size_t(i)])
        return;
    QList<TSimpleItem> list;
    Criteria->TableElements[size_t(i)].SaveToSimpleList(list);
    bool chosen = false;
    if (PickTableElements) {
        chosen = PickTableElements(i, list);
    } else if (m_options && m_options->DictionaryTables[size_t(i)]) {
        // The station's dictionary picker over the report's period.
        TElemFilterItem filter;
        filter.DateFrom = QDateTimeToDelphi(QDateTime(DTFrom->date(), TimeFrom->time()));
        filter.DateTo = QDateTimeToDelphi(QDateTime(DTTo->date(), TimeTo->time()));
        filter.SearchMode = 1;
        filter.IsActive = true;
        // The window gets the addresses of list and filter, which are locals here; it is deleted
        // before the block ends, so it never outlives them. The QPointer turns null if the window
        // is destroyed during exec, and deleting null does nothing.
        QPointer<TFormTabGrid> w =
            TFormTabGrid::CreateForFilter(this, m_options, m_options->DictionaryTables[size_t(i)].get(), &list, &filter);
        chosen = w->exec() == QDialog::Accepted;
        delete w.data();
    }
    if (!chosen)
        return;
    Criteria->TableElements[size_t(i)].LoadFromSimpleList(list);
    QString text;
    // A single element shows as "A1 Sand", without a separator. Two show as "A1 Sand; B2 Gravel;",
    // where trimming removes the last blank but keeps the semicolon. An element lacking a code or
    // a name gets no stray blank.
    if (list.size() == 1) {
        text = (list.first().Code + QLatin1Char(' ') + list.first().Name).trimmed();
    } else {
        for (const TSimpleItem &s : list)
            text += (s.Code + QLatin1Char(' ') + s.Name).trimmed() + QStringLiteral("; ");
        text = text.trimmed();
    }
    TableEdits[size_t(i)]->setText(text);
}

// Walks the list from top to bottom, so the order set with MoveColumn is the order of the result.
// The pointers belong to Catalogue; callers must neither delete them nor keep them past a reload.
std::vector<const TRepTableItemIdsExt *> TFormReportAdv::TickedColumns() const
{
    std::vector<const TRepTableItemIdsExt *> out;
    for (int i = 0; i < LvColumns->count(); ++i)
        if (LvColumns->item(i)->checkState() == Qt::Checked)
            out.push_back(reinterpret_cast<const TRepTableItemIdsExt *>(LvColumns->item(i)->data(Qt::UserRole).value<quintptr>()));
    return out;
}

// Takes a snapshot of the widgets at the moment of the call, so later edits do not affect a run
// already started.
TReportAdvRun TFormReportAdv::RunData() const
{
    TReportAdvRun r;
    r.From = QDateTime(DTFrom->date(), TimeFrom->time());
    r.To = QDateTime(DTTo->date(), TimeTo->time());
    r.CompanyId = CmbCompany->currentData().toInt();
    // The combo's value counts only while its box is ticked; otherwise ScaleId is 0, whatever the
    // combo shows.
    r.ScaleId = ChbScale->isChecked() ? CmbScale->currentData().toInt() : 0;
    for (int i = 0; i < LvWgtTypes->count(); ++i)
        if (LvWgtTypes->item(i)->checkState() == Qt::Checked)
            r.WeighingTypeIds.push_back(LvWgtTypes->item(i)->data(Qt::UserRole).toInt());
    r.VehicleNumbers = EdtVehNbr->text();
    r.SortId = CmbSort->currentData().toInt();
    return r;
}

// Shows the preview and, with byEmail, then exports the prepared pages as a PDF and hands it to
// the mail composer. A false result can therefore come after the preview was already shown, if the
// PDF could not be made.
bool TFormReportAdv::GenerateReport(bool byEmail)
{
    QStringList captions;
    Rows.Clear();
    if (!RunReportAdv(TickedColumns(), RunData(), Rows, captions)) {
        ShowWarning(strtxtNoResultsForReport, QString());
        return false;
    }
    if (Rows.RowCount() == 0) {
        ShowWarning(strtxtNoResultsForReport, QString());
        return false;
    }
    // Report is a member reused from run to run, so its old content and binding go before the new
    // ones come. It is given the address of Rows, not a temporary dataset, and the template is
    // rebuilt each time because its columns depend on the captions of this run.
    Report.Clear();
    Report.UnbindDatasets();
    Report.BindDataset(QStringLiteral("rows"), &Rows);
    if (!Report.LoadFromJson(ReportAdvTemplate(captions, windowTitle())))
        return false;
    Report.Name = strtxtReportExportFileName;
    if (!Report.PrepareReport())
        return false;
    TFormReportPreview::Execute(Report, TPreviewButtons::Full, TPrintSettings(), this);
    if (byEmail) {
        const QString pdf = GetUniqueTempFileName(strtxtReportExportFileName, QStringLiteral("pdf"));
        if (pdf.isEmpty() || !ExportPdf(Report.Prepared(), pdf))
            return false;
        LastFile = pdf;
        // The composer is the hook shared with TFormReport. This wizard passes an empty recipient
        // list, and with no composer set the PDF still remains available through LastFile.
        if (TFormReport::ComposeMail)
            TFormReport::ComposeMail(strtxtReportExportFileName, QStringList(), pdf);
    }
    return true;
}

bool TFormReportAdv::ExportExcel()
{
    QStringList captions;
    Rows.Clear();
    // The rows are fetched before a file name is asked for, so a report without results ends in
    // the warning and never opens the file dialog.
    if (!RunReportAdv(TickedColumns(), RunData(), Rows, captions) || Rows.RowCount() == 0) {
        ShowWarning(strtxtNoResultsForReport, QString());
        return false;
    }
    const QString file = AskFile ? AskFile(this, QStringLiteral("Excel (*.xlsx)")) : QString();
    if (file.isEmpty())
        return false;
    lxw_workbook *wb = XlsxWorkbookNew(file.toUtf8().constData());
    if (!wb)
        return false;
    lxw_worksheet *ws = XlsxApi().workbook_add_worksheet(wb, "Vyk Excel");
    lxw_format *bold = XlsxApi().workbook_add_format(wb);
    XlsxApi().format_set_bold(bold);
    for (int c = 0; c < captions.size(); ++c)
        XlsxApi().worksheet_write_string(ws, 0, lxw_col_t(c), captions[c].toUtf8().constData(), bold);
    for (int r = 0; r < Rows.RowCount(); ++r)
        for (int c = 0; c < captions.size(); ++c) {
            // Dataset fields are named from C1 while captions count from 0, and sheet row 0 holds
            // the captions. The value of data row 0 for caption 0 is thus read from "C1" and lands
            // in row 1, column 0 of the sheet.
            const QVariant v = Rows.ValueAt(r, QStringLiteral("C%1").arg(c + 1));
            bool number = false;
            const double d = v.toDouble(&number);
            if (number && v.typeId() != QMetaType::QString && !v.isNull())
                XlsxApi().worksheet_write_number(ws, lxw_row_t(r + 1), lxw_col_t(c), d, nullptr);
            else
                XlsxApi().worksheet_write_string(ws, lxw_row_t(r + 1), lxw_col_t(c), ValueToText(v).toUtf8().constData(), nullptr);
        }
    // In libxlsxwriter, closing writes the file and frees the workbook with its sheets and
    // formats, so wb, ws and bold must not be used after this. Errors such as an unwritable path
    // show up only here.
    const bool ok = XlsxApi().workbook_close(wb) == LXW_NO_ERROR;
    if (!ok)
        ShowError(strtxtReportSaveFileError, true);
    LastFile = ok ? file : QString();
    return ok;
}

// Writes the present choices as JSON. Columns are stored by Id in their list order, and the period
// by the name of its button, not as dates.
bool TFormReportAdv::SaveTemplate()
{
    const QString file = AskFile ? AskFile(this, QStringLiteral("JSON (*.json)")) : QString();
    if (file.isEmpty())
        return false;
    QJsonArray cols;
    for (const TRepTableItemIdsExt *c : TickedColumns())
        cols.append(c->Id);
    QJsonArray types;
    // The loop runs over a member of a temporary, whose life the language extends to the end of
    // the loop. Reaching the list through a function call on the temporary would not have that
    // guarantee in older C++ standards.
    for (int id : RunData().WeighingTypeIds)
        types.append(id);
    const QJsonObject o{{"kind", ChBoxGroup->isChecked() ? "group" : ChBoxSum->isChecked() ? "summary" : "detailed"},
                        {"columns", cols},
                        {"weighingTypes", types},
                        {"sort", CmbSort->currentData().toInt()},
                        {"range", RBtnDay->isChecked() ? "day" : RBtnWeek->isChecked() ? "week" : RBtnMonth->isChecked() ? "month" : "any"},
                        {"note", MemoNote->toPlainText()}};
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    LastFile = file;
    // write returns the number of bytes, or -1 on failure, so only a positive count reports
    // success.
    return f.write(QJsonDocument(o).toJson()) > 0;
}
