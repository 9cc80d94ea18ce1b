/*
 * Lays out one scale's row of loading parameters as a small captioned grid; it only creates the
 * controls and connects no signals.
 */
#include "options/frames/FrameLoadParams.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QGridLayout>
#include <QLineEdit>

#include "options/frames/FrameHelpers.h"

// Index counts from 0 while the caption counts from 1, so Index 0 reads "Waga nr 1".
TFrameLoad_Params::TFrameLoad_Params(QWidget *Owner, int Index) : QWidget(Owner)
{
    auto *g = new QGridLayout(this);
    ChBoxActive = frames::Check(this, QStringLiteral("ChBoxActive"), QStringLiteral("Waga nr %1").arg(Index + 1));
    g->addWidget(ChBoxActive, 0, 0, 1, 2);
    QStringList outputs;
    for (int i = 0; i <= 7; ++i)
        outputs << QString::number(i);
    CmbOut1 = frames::Combo(this, QStringLiteral("CmbOut1"), outputs);
    CmbOut2 = frames::Combo(this, QStringLiteral("CmbOut2"), outputs);
    EdtInertia = frames::LineEdit(this, QStringLiteral("EdtInertia"), 5, true);
    EdtTonsPerOneMin = frames::LineEdit(this, QStringLiteral("EdtTonsPerOneMin"), 5, true);
    EdtTonsPerOneMin->setToolTip(QStringLiteral("Liczba jednostek masy na 1 minutę"));
    int row = 1;
    // Each pair takes one grid row; row++ in the second addWidget moves on only after the caption
    // is placed.
    for (const auto &[caption, w] : {std::pair<const char *, QWidget *>{"Nr wyjścia 1", CmbOut1},
                                     {"Nr wyjścia 2", CmbOut2},
                                     {"Bezwładność", EdtInertia},
                                     {"Liczba jed./min", EdtTonsPerOneMin}}) {
        g->addWidget(frames::Label(this, QString(), QString::fromUtf8(caption)), row, 0);
        g->addWidget(w, row++, 1);
    }
    // Row is 5 here, an empty row that takes the spare height and keeps the fields together at the
    // top.
    g->setRowStretch(row, 1);
}
