#include "dictionaries/windows/frmTabAddOrEdit.h"

#include <QApplication>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/widgets/DictionaryEditorWindows.h"
#include "core/widgets/FormStorage.h"
#include "core/ModuleCommonDB.h"
#include "core/widgets/frameWeight.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/frmGridSimple.h"
#include "dictionaries/frmProvinceGrid.h"
#include "dictionaries/windows/DictWindowHooks.h"
#include "dictionaries/windows/EditorParts.h"
#include "shell/vykWeightClasses.h"

namespace {

// Tabs five to seven keep their own positions; eight to eleven share tab four's.
const TTabEditorKind kKinds[] = {
    {2, "FormTabTwoAddOrEdit", "tab2edt.ini", "FormTabTwoAddOrEdit", true, 0, 0, false, true},
    {3, "FormTabThreeAddOrEdit", "tab3edt.ini", "FormTabThreeAddOrEdit", false, 3, 2, false, true},
    {4, "FormTabFourAddOrEdit", "tab4edt.ini", "FormTabFourAddOrEdit", false, 2, 3, false, true},
    {5, "FormTabFiveAddOrEdit", "tab5edt.ini", "FormTabFiveAddOrEdit", false, 2, 0, true, true},
    {6, "FormTabSixAddOrEdit", "tab6edt.ini", "FormTabSixAddOrEdit", false, 0, 0, false, true},
    {7, "FormTabSevenAddOrEdit", "tab7edt.ini", "FormTabSevenAddOrEdit", false, 0, 0, false, false},
    {8, "FormTabEightAddOrEdit", "tab4edt.ini", "FormTabFourAddOrEdit", false, 0, 0, false, false},
    {9, "FormTabNineAddOrEdit", "tab4edt.ini", "FormTabFourAddOrEdit", false, 0, 0, false, false},
    {10, "FormTabTenAddOrEdit", "tab4edt.ini", "FormTabFourAddOrEdit", false, 0, 0, false, false},
    {11, "FormTabElevenAddOrEdit", "tab4edt.ini", "FormTabFourAddOrEdit", false, 0, 0, false, false},
};

QPointer<QWidget> *slotOf(int tab)
{
    static QPointer<QWidget> *const editorSlots[] = {
        &FormTabTwoAddOrEdit,   &FormTabThreeAddOrEdit, &FormTabFourAddOrEdit, &FormTabFiveAddOrEdit,
        &FormTabSixAddOrEdit,   &FormTabSevenAddOrEdit, &FormTabEightAddOrEdit, &FormTabNineAddOrEdit,
        &FormTabTenAddOrEdit,   &FormTabElevenAddOrEdit,
    };
    return tab >= 2 && tab <= 11 ? editorSlots[tab - 2] : nullptr;
}

QLabel *boldLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setMinimumWidth(170);
    return l;
}

int tagOf(const QLineEdit *e) { return e ? e->property("Tag").toInt() : 0; }

} // namespace

const TTabEditorKind &TabEditorKind(int Tab)
{
    return kKinds[qBound(2, Tab, 11) - 2];
}

QDialog *TFormTabAddOrEdit::OpenEditor(int Tab)
{
    QPointer<QWidget> *s = slotOf(Tab);
    return s ? qobject_cast<QDialog *>(s->data()) : nullptr;
}

TFormTabAddOrEdit *TFormTabAddOrEdit::CreateForAdd(QWidget *Owner, TWeightOpt *Options, TCnfTable *Table,
                                                   bool FromWeighing)
{
    return new TFormTabAddOrEdit(Owner, Options, Table, nullptr, FromWeighing);
}

TFormTabAddOrEdit *TFormTabAddOrEdit::CreateForEdit(QWidget *Owner, TWeightOpt *Options, TCnfTable *Table,
                                                    const TTabEditRecord &Record)
{
    return new TFormTabAddOrEdit(Owner, Options, Table, &Record, false);
}

QPointer<QWidget> *TFormTabAddOrEdit::slot() const { return slotOf(m_kind->Tab); }

QString TFormTabAddOrEdit::TableCaption(const TCnfTable *Table, int Tab)
{
    const QString name = Table ? Table->Name.trimmed() : QString();
    // A table not named in the settings is called by its number, so that the
    // header and the value's label never stand empty.
    return name.isEmpty() ? QStringLiteral("TABELA %1").arg(Tab) : name;
}

TFormTabAddOrEdit::TFormTabAddOrEdit(QWidget *Owner, TWeightOpt *Options, TCnfTable *Table_, const TTabEditRecord *Record,
                                     bool FromWeighing)
    : QDialog(Owner), Table(Table_), m_kind(&TabEditorKind(Table_ ? Table_->Index + 1 : 2)), m_options(Options),
      m_module(EnsureModuleTab(m_kind->Tab, Options)), m_fromWeighing(FromWeighing)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QLatin1String(m_kind->ObjectName));
    if (QPointer<QWidget> *s = slot())
        *s = this;
    const int tab = m_kind->Tab;
    const QString name = TableCaption(Table, tab);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Header.
    const TEditorCaption caption = BuildEditorCaption(this);
    ImgAdd = caption.ImgAdd;
    ImgEdit = caption.ImgEdit;
    LblInfoForm = caption.Caption;
    layout->addWidget(caption.Strip);

    auto *body = new QWidget(this);
    auto *grid = new QGridLayout(body);
    grid->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(body);
    int row = 0;
    auto edit = [&](QLineEdit *&e, const char *objectName, int maxLength) {
        e = new QLineEdit(body);
        e->setObjectName(QLatin1String(objectName));
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        e->setMinimumWidth(315);
        e->installEventFilter(this);
        return e;
    };
    auto line = [&](QLabel *label, QWidget *field) {
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    };

    LblCode = boldLabel(QStringLiteral("KOD"), body);
    LblCode->setObjectName(QStringLiteral("LblCode"));
    edit(EdtCode, "EdtCode", CodeLimit);
    MakeUpperCaseInput(EdtCode);
    line(LblCode, EdtCode);
    Lbl1 = boldLabel(name, body);
    Lbl1->setObjectName(QStringLiteral("Lbl1"));
    edit(Edt1, "Edt1", tab == 2 ? 255 : 0);
    line(Lbl1, Edt1);

    // A panel is a widget holding one or more rows, shown or hidden as one.
    auto panel = [&](QWidget *&p, const char *objectName) {
        p = new QWidget(body);
        p->setObjectName(QLatin1String(objectName));
        auto *pl = new QGridLayout(p);
        pl->setContentsMargins(0, 0, 0, 0);
        grid->addWidget(p, row++, 0, 1, 2);
        return pl;
    };
    auto panelLine = [&](QGridLayout *pl, int r, const QString &caption, QLineEdit *&e, const char *objectName,
                         int maxLength) {
        QLabel *l = boldLabel(caption, pl->parentWidget());
        pl->addWidget(l, r, 0);
        e = new QLineEdit(pl->parentWidget());
        e->setObjectName(QLatin1String(objectName));
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        e->setMinimumWidth(315);
        e->installEventFilter(this);
        pl->addWidget(e, r, 1);
        return l;
    };
    auto chooser = [&](QGridLayout *pl, int r, QLineEdit *e, QToolButton *&sel, QToolButton *&del) {
        e->setReadOnly(true);
        e->setProperty("Tag", 0);
        auto *box = new QWidget(pl->parentWidget());
        auto *bl = new QHBoxLayout(box);
        bl->setContentsMargins(0, 0, 0, 0);
        pl->removeWidget(e);
        e->setParent(box);
        bl->addWidget(e, 1);
        sel = new QToolButton(box);
        sel->setText(QStringLiteral("..."));
        sel->setFixedWidth(39);
        del = new QToolButton(box);
        del->setText(QStringLiteral("X"));
        del->setFixedWidth(25);
        bl->addWidget(sel);
        bl->addWidget(del);
        pl->addWidget(box, r, 1);
    };

    if (m_kind->Address) {
        QGridLayout *pl = panel(pnlAddress, "pnlAddress");
        panelLine(pl, 0, QStringLiteral("ADRES"), edtAddress, "edtAddress", 255);
        panelLine(pl, 1, QStringLiteral("KOD POCZTOWY"), edtPostcode, "edtPostcode", 255);
        panelLine(pl, 2, QStringLiteral("MIEJSCOWOŚĆ"), edtCity, "edtCity", 255);
        panelLine(pl, 3, QStringLiteral("NIP"), edtNip, "edtNip", 255);
    }
    if (m_kind->ExtraValues > 0) {
        QGridLayout *pl = panel(pnlExtra, "pnlExtra");
        for (int i = 0; i < m_kind->ExtraValues; ++i) {
            lblExtra[i] = panelLine(pl, i, QString(), edtExtraField[i],
                                    QByteArray("edtExtraField" + QByteArray::number(i + 1)).constData(), 255);
            if (tab != 3)
                MakeUpperCaseInput(edtExtraField[i]);
        }
    }
    if (m_kind->ParentTab > 0) {
        QGridLayout *pl = panel(pnlTblDepUp, "pnlTblDepUp");
        lblTblDepUp = panelLine(pl, 0, Table ? Table->ParentName : QString(), edtTblDepUp, "edtTblDepUp", 0);
        chooser(pl, 0, edtTblDepUp, BtnTblDepUpSel, BtnTblDepUpDel);
        connect(BtnTblDepUpSel, &QToolButton::clicked, this, &TFormTabAddOrEdit::actTabMainSelectExecute);
        connect(BtnTblDepUpDel, &QToolButton::clicked, this, &TFormTabAddOrEdit::actTabMainCancelExecute);
    }
    if (m_kind->ProvinceTable) {
        QGridLayout *pl = panel(pnlProvince, "pnlProvince");
        panelLine(pl, 0, QStringLiteral("WOJEWÓDZTWO"), edtProvince, "edtProvince", 0);
        chooser(pl, 0, edtProvince, BtnProvinceSel, BtnProvinceDel);
        edtProvince->setCursor(Qt::ForbiddenCursor);
        connect(BtnProvinceSel, &QToolButton::clicked, this, &TFormTabAddOrEdit::actProvinceSelExecute);
        connect(BtnProvinceDel, &QToolButton::clicked, this, &TFormTabAddOrEdit::actProvinceDelExecute);
    }
    if (m_kind->Address) {
        QGridLayout *pl = panel(pnlRFID, "pnlRFID");
        panelLine(pl, 0, QStringLiteral("KARTA RFID"), edtRFID, "edtRFID", 255);
    }
    layout->addStretch(1);

    const TEditorButtons buttons = AddEditorButtons(this, layout);
    BtnOK = buttons.Ok;
    BtnCancel = buttons.Cancel;
    connect(BtnOK, &QPushButton::clicked, this, &TFormTabAddOrEdit::AkcOkTabExecute);

    // Which panels the settings show.
    TWeightOpt *o = m_options;
    if (pnlAddress)
        pnlAddress->setVisible(o && o->SubTab3AddressIsActive);
    if (pnlRFID)
        pnlRFID->setVisible(o && o->SubTab3RFIDIsActive);
    if (pnlExtra) {
        bool active = false;
        QString names[3];
        if (o && tab == 3) {
            active = o->SubTab4FieldsIsActive;
            names[0] = o->SubTab4Field1Name, names[1] = o->SubTab4Field2Name, names[2] = o->SubTab4Field3Name;
        } else if (o && tab == 4) {
            active = o->SubTab5FieldsIsActive;
            names[0] = o->SubTab5Field1Name, names[1] = o->SubTab5Field2Name;
        } else if (o && tab == 5) {
            active = o->SubTab6FieldsIsActive;
            names[0] = o->SubTab6Field1Name, names[1] = o->SubTab6Field2Name;
        }
        pnlExtra->setVisible(active);
        for (int i = 0; i < m_kind->ExtraValues; ++i) {
            lblExtra[i]->setText(names[i]);
            // The second and third values show only under a name; the first always.
            edtExtraField[i]->setVisible(i == 0 || !names[i].isEmpty());
        }
    }
    if (pnlTblDepUp)
        pnlTblDepUp->setVisible(Table && Table->IsSubTab);
    if (pnlProvince)
        pnlProvince->setVisible(TModuleTab::ProvinceTabNumber == tab);

    CaptionText = FormatText(strtxtTable, {name});
    if (Record) {
        RecordId = Record->Id;
        TypeId = Record->TypeId;
        Size = Record->Size;
        EdtCode->setText(Record->Code);
        Edt1->setText(Record->Value);
        if (m_kind->Address) {
            edtAddress->setText(Record->Address);
            edtPostcode->setText(Record->PostCode);
            edtCity->setText(Record->Town);
            edtNip->setText(Record->Nip);
            edtRFID->setText(Record->Rfid);
        }
        const QString extras[3] = {Record->Value2, Record->Value3, Record->Value4};
        for (int i = 0; i < m_kind->ExtraValues; ++i)
            edtExtraField[i]->setText(extras[i]);
        if (edtTblDepUp) {
            edtTblDepUp->setProperty("Tag", Record->ParentId);
            edtTblDepUp->setText(Record->ParentText);
        }
        if (edtProvince) {
            edtProvince->setProperty("Tag", Record->ProvinceId);
            edtProvince->setText(Record->ProvinceName);
        }
        LblInfoForm->setText(FormatText(strtxtEditRecToTable, {name}));
        ImgAdd->hide();
        ImgEdit->show();
    } else {
        LblInfoForm->setText(FormatText(strtxtAddNewRecToTable, {name}));
        if (o && o->ElemAutoCode && ModuleCommonDB) {
            const int code = ModuleCommonDB->GenerateTableCode(tab);
            if (code > 0)
                EdtCode->setText(QString::number(code));
        }
    }

    InstallFocusColoring(this);
    resize(505, sizeHint().height());

    m_storage = new TFormStorage(this);
    m_storage->AppStoragePath = QLatin1String(m_kind->StoragePath) + QLatin1Char('\\');
    m_storage->DefaultSection = QStringLiteral("General1");
    m_storage->Placement = TPlacementKind::Location;
    m_storage->SetWindowFileName(QLatin1String(m_kind->PositionFile));
}

TFormTabAddOrEdit::~TFormTabAddOrEdit()
{
    if (QPointer<QWidget> *s = slot(); s && s->data() == this)
        *s = nullptr;
}

void TFormTabAddOrEdit::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    setWindowTitle(CaptionText);
    if (m_options && m_options->UpperLtr)
        for (QLineEdit *edit : findChildren<QLineEdit *>())
            if (!edit->isReadOnly())
                MakeUpperCaseInput(edit);
    if (IsEditMode() || EdtCode->text().isEmpty())
        SafeSetFocus(EdtCode);
    else
        SafeSetFocus(Edt1);
}

bool TFormTabAddOrEdit::ValidateInput()
{
    const QString code = EdtCode->text().trimmed();
    const QString value = Edt1->text().trimmed();
    if (code.size() > CodeLimit) {
        ShowWarning(FormatText(strtxtTextTooLong, {LblCode->text(), CodeLimit}), DictMessageCaption());
        SafeSetFocus(EdtCode);
        return false;
    }
    if (value.isEmpty()) {
        ShowWarning(FormatText(strtxtEmptyField, {Lbl1->text()}), DictMessageCaption());
        SafeSetFocus(Edt1);
        return false;
    }
    if (value.size() > ValueLimit) {
        ShowWarning(FormatText(strtxtTextTooLong, {Lbl1->text(), ValueLimit}), DictMessageCaption());
        SafeSetFocus(Edt1);
        return false;
    }
    return true;
}

TTabEditRecord TFormTabAddOrEdit::RecordFromFields() const
{
    TTabEditRecord r;
    r.Id = RecordId;
    r.TypeId = TypeId;
    r.Size = Size;
    r.Code = EdtCode->text().trimmed();
    r.Value = Edt1->text().trimmed();
    if (m_kind->Address) {
        r.Address = edtAddress->text().trimmed();
        r.PostCode = edtPostcode->text().trimmed();
        r.Town = edtCity->text().trimmed();
        r.Nip = edtNip->text().trimmed();
        r.Rfid = edtRFID->text().trimmed();
    }
    QString *extras[3] = {&r.Value2, &r.Value3, &r.Value4};
    for (int i = 0; i < m_kind->ExtraValues; ++i)
        *extras[i] = edtExtraField[i]->text().trimmed();
    if (edtTblDepUp) {
        r.ParentId = tagOf(edtTblDepUp);
        r.ParentText = edtTblDepUp->text().trimmed();
    }
    if (edtProvince) {
        r.ProvinceId = tagOf(edtProvince);
        r.ProvinceName = edtProvince->text();
    }
    return r;
}

void TFormTabAddOrEdit::AkcOkTabExecute()
{
    if (!ValidateInput())
        return;
    const TTabEditRecord r = RecordFromFields();
    const int id = m_module ? m_module->SaveRecord(r) : 0;
    if (id <= 0) {
        if (id == -1)
            ShowWarning(strtxtTabCodeExists, DictMessageCaption());
        else if (id == -2)
            ShowWarning(strtxtEmptyCodeErr, DictMessageCaption());
        SafeSetFocus(EdtCode);
        return;
    }
    SavedId = id;
    // Only a record added from the weighing window becomes its choice: an edit from
    // the dictionary window never replaces what the weighing shows.
    if (m_fromWeighing && !IsEditMode() && Table && Table->LookupFrame && WeighingLookupWanted()) {
        Table->LookupFrame->SetValue(id, 0, r.Value, r.Code, 0, 0);
        if (m_kind->ParentTab > 0) {
            Table->LookupFrame->setProperty("ParentId", r.ParentId);
            Table->LookupFrame->setProperty("ParentText", r.ParentText);
        }
    }
    RefreshQuery(m_module->Tab.Query, id);
    accept();
}

void TFormTabAddOrEdit::actProvinceSelExecute()
{
    TCommunity community;
    if (!FormProvinceGrid)
        new TFormProvinceGrid(this, m_options, true, true, &community);
    if (FormProvinceGrid && FormProvinceGrid->exec() == QDialog::Accepted) {
        edtProvince->setProperty("Tag", community.ProvinceId);
        edtProvince->setText(community.ProvinceName);
    }
}

void TFormTabAddOrEdit::actProvinceDelExecute()
{
    edtProvince->clear();
    edtProvince->setProperty("Tag", 0);
}

void TFormTabAddOrEdit::actTabMainSelectExecute()
{
    const int parent = m_kind->ParentTab;
    if (!m_options || parent < 2)
        return;
    EnsureModuleTab(parent, m_options);
    if (!FormTabGridSimple)
        new TFormTabGridSimple(this, m_options, m_options->DictionaryTables[parent - 1].get(), edtTblDepUp);
    if (FormTabGridSimple)
        FormTabGridSimple->exec();
}

void TFormTabAddOrEdit::actTabMainCancelExecute()
{
    edtTblDepUp->clear();
    edtTblDepUp->setProperty("Tag", 0);
}

void TFormTabAddOrEdit::enterNext(QWidget *from)
{
    // The chain of each editor; a field that cannot take the focus sends it to OK.
    QList<QWidget *> chain;
    const int tab = m_kind->Tab;
    if (from == EdtCode)
        chain = {Edt1};
    else if (from == Edt1)
        chain = tab == 2 ? QList<QWidget *>{edtAddress}
                : m_kind->ExtraValues > 0 ? QList<QWidget *>{edtExtraField[0]}
                                          : QList<QWidget *>{};
    else if (from == edtAddress)
        chain = {edtPostcode};
    else if (from == edtPostcode)
        chain = {edtCity};
    else if (from == edtCity)
        chain = {edtNip};
    else if (from == edtExtraField[0])
        chain = {edtExtraField[1]};
    else if (from == edtExtraField[1] || from == edtExtraField[2])
        chain = {edtTblDepUp};
    for (QWidget *w : chain)
        if (w && SafeSetFocus(w))
            return;
    SafeSetFocus(BtnOK);
}

bool TFormTabAddOrEdit::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (auto *w = qobject_cast<QWidget *>(o)) {
                enterNext(w);
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}
