/*
 * Builds one scale's protection controls, fills them from that scale's entry in TWeightOpt and
 * writes to the config just the values that differ from the entry. Entry() is the common gate for
 * loading and saving: a scale without an entry leaves the controls as they are and saves nothing.
 * The options are read but not changed here, so a save compares with what they hold at that
 * moment. The scale tick decides whether the other controls are enabled, not whether they are
 * saved.
 */
#include "options/frames/FrameScaleProtect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "core/vykConfig.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "devices/vykScaleProtect.h"
#include "shell/vykWeightClasses.h"

namespace {
const QString kSection = QStringLiteral("SclPrt");

// Gives nullptr without options, without ScaleProtect or for an index outside Scales: with three
// scales, index 3 gives nullptr. The pointer aims into Scales, so callers fetch it afresh and
// don't keep it.
const TScaleForProtect *Entry(TWeightOpt *Options, int Index)
{
    if (!Options || !Options->ScaleProtect || Index < 0 || Index >= int(Options->ScaleProtect->Scales.size()))
        return nullptr;
    return &Options->ScaleProtect->Scales[size_t(Index)];
}
} // namespace

TFrameScaleProtect::TFrameScaleProtect(QWidget *Owner, int Index, TWeightOpt *Options)
    : QWidget(Owner), m_index(Index), m_options(Options)
{
    auto *g = new QGridLayout(this);
    ChBoxSclProtect_S1 = new QCheckBox(QStringLiteral("Nr wagi %1").arg(Index + 1), this);
    ChBoxSclProtect_S1->setObjectName(QStringLiteral("ChBoxSclProtect_S1"));
    g->addWidget(ChBoxSclProtect_S1, 0, 0, 2, 1);
    LblScl1_Prt = new QLabel(QStringLiteral("Nr wejścia"), this);
    LblScl1_Prt->setObjectName(QStringLiteral("LblScl1_Prt"));
    g->addWidget(LblScl1_Prt, 0, 1, 1, 8);
    for (int j = 0; j < 8; ++j) {
        auto *b = new QCheckBox(QString::number(j), this);
        b->setObjectName(QStringLiteral("ChBoxS1P%1").arg(j + 1));
        ChBoxS1P[size_t(j)] = b;
        g->addWidget(b, 1, 1 + j);
    }
    LblLogic = new QLabel(QStringLiteral("Logika styków"), this);
    LblLogic->setObjectName(QStringLiteral("LblScl1_Logic"));
    g->addWidget(LblLogic, 0, 9);
    CmbBoxScl_1_Prt_Logic = new QComboBox(this);
    CmbBoxScl_1_Prt_Logic->setObjectName(QStringLiteral("CmbBoxScl_1_Prt_Logic"));
    CmbBoxScl_1_Prt_Logic->addItems({QStringLiteral("NC"), QStringLiteral("NO")});
    g->addWidget(CmbBoxScl_1_Prt_Logic, 1, 9);
    g->setColumnStretch(10, 1);
    connect(ChBoxSclProtect_S1, &QCheckBox::toggled, this, [this] { ChBoxSclProtect_S1Click(); });
    ChBoxSclProtect_S1Click();
}

void TFrameScaleProtect::LoadFromOptions()
{
    if (const TScaleForProtect *e = Entry(m_options, m_index)) {
        ChBoxSclProtect_S1->setChecked(e->Scl);
        for (size_t j = 0; j < 8; ++j)
            ChBoxS1P[j]->setChecked(e->Inputs[j].InS);
        // A logic the list has not shows no entry and stays as stored.
        CmbBoxScl_1_Prt_Logic->setCurrentIndex(e->LogicScl == 0 || e->LogicScl == 1 ? e->LogicScl : -1);
    }
    // setChecked emits toggled only on a change, so this call applies the enabling even when the
    // tick stayed the same.
    ChBoxSclProtect_S1Click();
}

void TFrameScaleProtect::ChBoxSclProtect_S1Click()
{
    const bool on = ChBoxSclProtect_S1->isChecked();
    EnableControls({LblScl1_Prt, LblLogic, CmbBoxScl_1_Prt_Logic}, on);
    for (QCheckBox *b : ChBoxS1P)
        b->setEnabled(on);
}

void TFrameScaleProtect::SaveSettings(TConfig &Config) const
{
    const TScaleForProtect *e = Entry(m_options, m_index);
    if (!e || m_index >= 5)
        return;
    // Keys count scales from 1 but inputs from 0: index 2 with input 7 gives InS3_7.
    const int k = m_index + 1;
    if (ChBoxSclProtect_S1->isChecked() != e->Scl)
        Config.WriteBool(kSection, QStringLiteral("Scl%1").arg(k), ChBoxSclProtect_S1->isChecked());
    const int logic = CmbBoxScl_1_Prt_Logic->currentIndex();
    // Position -1 is the empty selection that LoadFromOptions leaves for a logic outside the list;
    // the check keeps it from being written.
    if (logic >= 0 && logic != e->LogicScl)
        Config.WriteInteger(kSection, QStringLiteral("LogicScl%1").arg(k), logic);
    for (size_t j = 0; j < 8; ++j)
        if (ChBoxS1P[j]->isChecked() != e->Inputs[j].InS)
            Config.WriteBool(kSection, QStringLiteral("InS%1_%2").arg(k).arg(j), ChBoxS1P[j]->isChecked());
}
