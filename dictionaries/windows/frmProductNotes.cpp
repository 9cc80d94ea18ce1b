#include "dictionaries/windows/frmProductNotes.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/vykDbFields.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/dictData.h"
#include "dictionaries/windows/DictWindowHooks.h"

QPointer<TFormProductNotes> FormProductNotes;
QPointer<TFormProductNotesList> FormProductNotesList;

namespace {

QFrame *whiteHeader(QWidget *parent, QLabel *&label, const QString &text, bool picture)
{
    auto *header = new QFrame(parent);
    header->setObjectName(QStringLiteral("pnlCaption"));
    header->setFixedHeight(54);
    header->setAutoFillBackground(true);
    QPalette p = header->palette();
    p.setColor(QPalette::Window, Qt::white);
    header->setPalette(p);
    header->setFrameShape(QFrame::StyledPanel);
    auto *l = new QHBoxLayout(header);
    if (picture) {
        auto *image = new QLabel(header);
        image->setPixmap(parent->style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(32, 32));
        l->addWidget(image);
        l->addSpacing(20);
    }
    label = new QLabel(text, header);
    label->setObjectName(QStringLiteral("LblHeader"));
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    l->addWidget(label, 1);
    return header;
}

QPushButton *button(QWidget *parent, const char *objectName, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(objectName));
    b->setAutoDefault(false);
    b->setMinimumWidth(75);
    return b;
}

// The edit's limit for typing; a longer text it already holds stays whole.
void limitTyping(QLineEdit *Edit, int Length)
{
    Edit->setMaxLength(qMax(Length, int(Edit->text().size())));
}

} // namespace

// ---- the note of one product ----------------------------------------------------

TFormProductNotes::TFormProductNotes(QWidget *Owner, int ProductId_)
    : QDialog(Owner), ProductId(ProductId_), ProductIds{ProductId_}
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FormProductNotes"));
    FormProductNotes = this;
    setWindowTitle(strtxtProdNoteCaption);
    setMinimumSize(615, 420);
    resize(607, 473);

    m_trans = new TDbTransaction(this);
    InitTransaction(m_trans);
    // Bound now, prepared by their first use (a database error then is caught there).
    m_query = new TDbQuery(this);
    PrepareQuery(m_query, m_trans, QString());
    m_query->SetSQL(QStringLiteral("select id, id_produkt, nr, notatka, status from PR_POBIERZ_NOTATKE(:ID_PRODUKT_IN)"));
    m_proc = new TDbStoredProc(this);
    PrepareStoredProc(m_proc, m_trans, QString());
    m_proc->SetStoredProcName(QStringLiteral("PR_ZAPISZ_NOTATKE"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(whiteHeader(this, LblHeader, strtxtProdNoteHeader, true));
    auto *lines = new QGridLayout;
    lines->setContentsMargins(8, 8, 8, 8);
    lines->setColumnStretch(1, 1);
    layout->addLayout(lines);
    for (int i = 0; i < LineCount; ++i) {
        auto *check = new QCheckBox(FormatText(strtxtProdNoteLine, {i + 1}), this);
        check->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        check->setProperty("Tag", i);
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        edit->setMaxLength(TextLineLength);
        lines->addWidget(check, i, 0);
        lines->addWidget(edit, i, 1);
        LineChecks[i] = check;
        LineEdits[i] = edit;
        connect(check, &QCheckBox::toggled, this, [this, i] { CheckBoxClick(i); });
        // A line shortened below the mode's limit takes no more than the limit again.
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { limitTyping(edit, currentLimit()); });
    }
    // At design the first line is on, the others off.
    LineChecks[0]->setChecked(true);
    for (int i = 0; i < LineCount; ++i)
        CheckBoxClick(i);

    auto *modes = new QVBoxLayout;
    modes->setContentsMargins(8, 0, 8, 0);
    RBtnGraphic = new QRadioButton(FormatText(strtxtProdNoteGraphicMode, {GraphicLineLength}), this);
    RBtnGraphic->setObjectName(QStringLiteral("RBtnGraphic"));
    RBtnMatrix = new QRadioButton(FormatText(strtxtProdNoteTextMode, {TextLineLength}), this);
    RBtnMatrix->setObjectName(QStringLiteral("RBtnMatrix"));
    RBtnMatrix->setChecked(true);
    modes->addWidget(RBtnGraphic);
    modes->addWidget(RBtnMatrix);
    layout->addLayout(modes);
    connect(RBtnGraphic, &QRadioButton::toggled, this, &TFormProductNotes::ApplyPrintMode);
    layout->addStretch(1);

    auto *bottom = new QFrame(this);
    bottom->setFrameShape(QFrame::HLine);
    layout->addWidget(bottom);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 8, 8, 8);
    BtnOtherProducts = button(this, "BtnOtherProducts", strtxtProdNoteOtherProducts);
    BtnOk = button(this, "BtnOk", QStringLiteral("Ok"));
    BtnCancel = button(this, "BtnCancel", QStringLiteral("Anuluj"));
    buttons->addWidget(BtnOtherProducts);
    buttons->addStretch(1);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    layout->addLayout(buttons);
    connect(BtnOk, &QPushButton::clicked, this, &TFormProductNotes::AkcOkExecute);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnOtherProducts, &QPushButton::clicked, this, &TFormProductNotes::AkcOtherProductsExecute);

    InstallFocusColoring(this);
    LoadLines();
}

TFormProductNotes::~TFormProductNotes()
{
    if (FormProductNotes == this)
        FormProductNotes = nullptr;
}

void TFormProductNotes::LoadLines()
{
    RunDbOperation(m_trans, false, [&] {
        if (m_query->Active())
            m_query->Close();
        m_query->ParamByName(QStringLiteral("ID_PRODUKT_IN")).SetAsInteger(ProductId);
        m_query->Open();
        while (!m_query->Eof()) {
            const TDbValue &nr = m_query->FieldByName(QStringLiteral("NR"));
            const int line = nr.IsNull() ? -1 : nr.AsInteger();
            if (line >= 0 && line < LineCount) {
                const QString note = vykdb::Text(m_query->FieldByName(QStringLiteral("NOTATKA")));
                // Set without the typing limit, so that a longer stored line stays whole.
                LineEdits[line]->setMaxLength(qMax(GraphicLineLength, int(note.size())));
                LineEdits[line]->setText(note);
                limitTyping(LineEdits[line], currentLimit());
                LineChecks[line]->setChecked(vykdb::Int(m_query->FieldByName(QStringLiteral("STATUS"))) == 1);
                CheckBoxClick(line);
            }
            m_query->Next();
        }
        m_query->Close();
        return true;
    });
}

void TFormProductNotes::CheckBoxClick(int Line)
{
    if (Line < 0 || Line >= LineCount)
        return;
    EnableControls({LineEdits[Line]}, LineChecks[Line]->isChecked());
}

int TFormProductNotes::currentLimit() const
{
    return RBtnGraphic && RBtnGraphic->isChecked() ? GraphicLineLength : TextLineLength;
}

void TFormProductNotes::ApplyPrintMode()
{
    for (QLineEdit *e : LineEdits)
        limitTyping(e, currentLimit());
}

bool TFormProductNotes::AkcOkExecute()
{
    // Every product once, in the order they were added.
    QVector<int> products;
    for (int id : ProductIds)
        if (!products.contains(id))
            products << id;
    // One transaction for all of them: a failure leaves every product's note as it was.
    const bool saved = RunDbOperation(m_trans, false, [&] {
        for (int id : products)
            for (int j = 0; j < LineCount; ++j) {
                m_proc->ParamByName(QStringLiteral("ID_PRODUKT")).SetAsInteger(id);
                m_proc->ParamByName(QStringLiteral("NR")).SetAsInteger(j);
                SetParamText(m_proc->ParamByName(QStringLiteral("NOTATKA")), LineEdits[j]->text(), 255);
                m_proc->ParamByName(QStringLiteral("STATUS")).SetAsInteger(LineChecks[j]->isChecked() ? 1 : 0);
                m_proc->ExecProc();
            }
        return true;
    });
    if (!saved) {
        ShowWarning(strtxtProdNoteNotSaved, DictMessageCaption());
        return false;
    }
    accept();
    return true;
}

void TFormProductNotes::AkcOtherProductsExecute()
{
    if (FormProductNotesList)
        return;
    (new TFormProductNotesList(this))->exec();
}

// ---- the products to copy the note to -------------------------------------------

TFormProductNotesList::TFormProductNotesList(QWidget *Owner) : QDialog(Owner)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FormProductNotesList"));
    FormProductNotesList = this;
    setWindowTitle(strtxtProdNoteListCaption);
    resize(533, 354);

    m_trans = new TDbTransaction(this);
    InitTransaction(m_trans);
    m_query = new TDbQuery(this);
    PrepareQuery(m_query, m_trans, QString());
    m_query->SetSQL(QStringLiteral("select ID, KOD, WARTOSC from PR_TAB1_SZUKAJ(:TEKST, '', 0, 0, 0, NULL, NULL, 0, '')"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(whiteHeader(this, LblHeader, strtxtProdNoteListHeader, false));
    ListView = new QTreeWidget(this);
    ListView->setObjectName(QStringLiteral("ListView"));
    ListView->setRootIsDecorated(false);
    ListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView->setHeaderLabels({QStringLiteral("Kod"), QStringLiteral("Nazwa")});
    ListView->setColumnWidth(0, 110);
    ListView->setColumnWidth(1, 300);
    ListView->setStyleSheet(QStringLiteral("QTreeView::item { border-bottom: 1px solid #d0d0d0; }"));
    auto *middle = new QVBoxLayout;
    middle->setContentsMargins(8, 8, 8, 8);
    middle->addWidget(ListView);
    layout->addLayout(middle, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 0, 8, 8);
    buttons->addStretch(1);
    BtnOk = button(this, "BtnOk", QStringLiteral("Ok"));
    BtnCancel = button(this, "BtnCancel", QStringLiteral("Anuluj"));
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    layout->addLayout(buttons);
    connect(BtnOk, &QPushButton::clicked, this, &TFormProductNotesList::AkcOkExecute);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormProductNotesList::~TFormProductNotesList()
{
    if (FormProductNotesList == this)
        FormProductNotesList = nullptr;
}

void TFormProductNotesList::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_filled) {
        m_filled = true;
        QTimer::singleShot(0, this, &TFormProductNotesList::AfterShow);
    }
}

void TFormProductNotesList::AfterShow()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ListView->clear();
    ListView->setUpdatesEnabled(false);
    RunDbOperation(m_trans, false, [&] {
        if (m_query->Active())
            m_query->Close();
        m_query->ParamByName(QStringLiteral("TEKST")).SetAsString(QString());
        m_query->Open();
        while (!m_query->Eof()) {
            const int id = m_query->FieldByName(QStringLiteral("ID")).AsInteger();
            // The built-in "- - -" product stands for no product.
            if (id > 1) {
                auto *item = new QTreeWidgetItem(ListView);
                item->setText(0, m_query->FieldByName(QStringLiteral("KOD")).AsString());
                item->setText(1, m_query->FieldByName(QStringLiteral("WARTOSC")).AsString());
                item->setData(0, Qt::UserRole, id);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(0, Qt::Unchecked);
            }
            m_query->Next();
        }
        m_query->Close();
        return true;
    });
    ListView->setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
}

void TFormProductNotesList::AkcOkExecute()
{
    if (!FormProductNotes)
        return;
    for (int i = 0; i < ListView->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = ListView->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            FormProductNotes->ProductIds << item->data(0, Qt::UserRole).toInt();
    }
    accept();
}
