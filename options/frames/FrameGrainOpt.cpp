#include "options/frames/FrameGrainOpt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QFileDialog>
#include <QGridLayout>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "devices/cGrainManager.h"
#include "options/frames/FrameHelpers.h"
#include "options/frmOptions.h"
#include "shell/vykWeightClasses.h"

TFrameGrainOpt::TFrameGrainOpt(QWidget *Parent) : QWidget(Parent)
{
    auto *g = new QGridLayout(this);
    g->addWidget(frames::Label(this, QStringLiteral("lblGrainName"), QStringLiteral("Nazwa")), 0, 0);
    edtName = frames::LineEdit(this, QStringLiteral("edtName"), 150);
    g->addWidget(edtName, 0, 1);
    chbIsActive = frames::Check(this, QStringLiteral("chbIsActive"), QStringLiteral("Aktywny"));
    g->addWidget(chbIsActive, 1, 1);
    g->addWidget(frames::Label(this, QStringLiteral("lblGrainKind"), QStringLiteral("Rodzaj")), 2, 0);
    cmbGrainProcessType = frames::Combo(this, QStringLiteral("cmbGrainProcessType"),
                                        {QStringLiteral("AGRO-SCAN (folder)"), QStringLiteral("FSA Data Server")});
    g->addWidget(cmbGrainProcessType, 2, 1);

    // One page per kind; the combo chooses the page, so the pages have no headers.
    pcGrainKind = new QStackedWidget(this);
    pcGrainKind->setObjectName(QStringLiteral("pcGrainKind"));
    auto *folder = new QWidget(pcGrainKind);
    folder->setObjectName(QStringLiteral("tsAgroScan"));
    auto *fl = new QGridLayout(folder);
    fl->addWidget(frames::Label(folder, QString(), QStringLiteral("Ścieżka do katalogu, z którego będą importowane dane")),
                  0, 0, 1, 2);
    edtFolder1Path = frames::LineEdit(folder, QStringLiteral("edtFolder1Path"), 255);
    fl->addWidget(edtFolder1Path, 1, 0);
    btnFolder1Path = new QToolButton(folder);
    btnFolder1Path->setObjectName(QStringLiteral("btnFolder1Path"));
    btnFolder1Path->setText(QStringLiteral("..."));
    fl->addWidget(btnFolder1Path, 1, 1);
    fl->setRowStretch(2, 1);
    auto *fsa = new QWidget(pcGrainKind);
    fsa->setObjectName(QStringLiteral("tsFsaDataServer"));
    auto *sl = new QGridLayout(fsa);
    sl->addWidget(frames::Label(fsa, QString(), QStringLiteral("IP")), 0, 0);
    edtFSA_IP = frames::LineEdit(fsa, QStringLiteral("edtFSA_IP"), 25);
    sl->addWidget(edtFSA_IP, 0, 1);
    sl->addWidget(frames::Label(fsa, QString(), QStringLiteral("Port [3333]")), 1, 0);
    edtFSA_Port = frames::LineEdit(fsa, QStringLiteral("edtFSA_Port"), 25, true);
    sl->addWidget(edtFSA_Port, 1, 1);
    sl->setRowStretch(2, 1);
    pcGrainKind->addWidget(folder);
    pcGrainKind->addWidget(fsa);
    g->addWidget(pcGrainKind, 3, 0, 1, 2);
    g->setRowStretch(4, 1);

    connect(cmbGrainProcessType, &QComboBox::currentIndexChanged, this, [this] { cmbGrainProcessTypeChange(); });
    connect(btnFolder1Path, &QToolButton::clicked, this, [this] {
        const QString caption = QStringLiteral("Wskaż folder, z którego będą importowane dane");
        const QString chosen = ChooseFolder ? ChooseFolder(caption, edtFolder1Path->text())
                                            : QFileDialog::getExistingDirectory(this, caption, edtFolder1Path->text());
        if (!chosen.isEmpty())
            edtFolder1Path->setText(chosen);
    });
    cmbGrainProcessTypeChange();
}

void TFrameGrainOpt::SetItem(TGrainOptItem *Item)
{
    m_item = Item;
    if (!m_item)
        return;
    edtName->setText(m_item->Name);
    chbIsActive->setChecked(m_item->IsActive);
    edtFolder1Path->setText(m_item->Folder);
    edtFSA_IP->setText(m_item->FsaIp);
    edtFSA_Port->setText(m_item->FsaPort);
    cmbGrainProcessType->setCurrentIndex(m_item->Kind == 1 ? 1 : 0);
    cmbGrainProcessTypeChange();
}

void TFrameGrainOpt::cmbGrainProcessTypeChange()
{
    pcGrainKind->setCurrentIndex(std::max(0, cmbGrainProcessType->currentIndex()));
}

void TFrameGrainOpt::StoreToItem(int Position)
{
    if (!m_item)
        return;
    m_item->Order = Position;
    m_item->Name = edtName->text().trimmed();
    m_item->IsActive = chbIsActive->isChecked();
    m_item->Folder = edtFolder1Path->text().trimmed();
    m_item->FsaIp = edtFSA_IP->text().trimmed();
    m_item->FsaPort = edtFSA_Port->text().trimmed();
    m_item->Kind = std::max(0, cmbGrainProcessType->currentIndex());
}

void AttachGrainFrames(TFormOptions &Form, TWeightOpt *Options)
{
    if (!Options || !Options->GrainManager)
        return;
    auto *tabs = Form.findChild<QTabWidget *>(QStringLiteral("pgcGrain"));
    if (!tabs) {
        // The export page's tab for the analysers, when the page has none yet.
        auto *page = Form.findChild<QWidget *>(QStringLiteral("PageExport"));
        auto *exportTabs = page ? page->findChild<QTabWidget *>(QStringLiteral("PageControl2")) : nullptr;
        if (!exportTabs)
            return;
        auto *tab = new QWidget(exportTabs);
        tab->setObjectName(QStringLiteral("tabGrain"));
        auto *l = new QVBoxLayout(tab);
        tabs = new QTabWidget(tab);
        tabs->setObjectName(QStringLiteral("pgcGrain"));
        l->addWidget(tabs);
        exportTabs->addTab(tab, QStringLiteral("Analiza ziarna"));
    }
    TGrainManager *manager = Options->GrainManager.get();
    int n = 0;
    for (const auto &a : manager->Analysers) {
        auto *frame = new TFrameGrainOpt(tabs);
        frame->setObjectName(QStringLiteral("%1_FrameGrainOpt_%2").arg(Form.objectName()).arg(++n));
        frame->SetItem(a.get());
        const int at = tabs->addTab(frame, a->GetDisplayName());
        tabs->setTabToolTip(at, a->GetDisplayName());
    }
    if (tabs->count() > 0)
        tabs->setCurrentIndex(0);
    // Every OK: each analyser takes its tab's values and position, then the
    // manager stores them all.
    Form.FrameSaves.push_back([tabs = QPointer<QTabWidget>(tabs), manager](TConfig &c) {
        if (!tabs)
            return;
        for (int i = 0; i < tabs->count(); ++i)
            if (auto *f = qobject_cast<TFrameGrainOpt *>(tabs->widget(i)); f && f->Item())
                f->StoreToItem(i + 1);
        manager->SaveConfig(c);
    });
}
