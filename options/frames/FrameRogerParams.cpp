/*
 * Builds the row of controls for one reader, fills it from the reader's record and writes back
 * what differs. ReadStoredItem, when used, comes before LoadFromItem, because it swaps the record
 * the other methods work on. LoadFromItem has to run before SaveSettings: it notes what the spin
 * boxes showed, and saving compares the boxes with both that and the record.
 */
#include "options/frames/FrameRogerParams.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QSpinBox>

#include "core/vykConfig.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "devices/vykDadeCard.h"
#include "options/frames/FrameHelpers.h"

TFrameOptRogerParams::TFrameOptRogerParams(QWidget *Owner, TRogerParamItem *Item) : QWidget(Owner), m_item(Item)
{
    setObjectName(QStringLiteral("%1_%2").arg(Owner ? Owner->objectName() : QString()).arg(Item ? Item->Index : 0));
    auto *l = new QHBoxLayout(this);
    chbReaderActive = frames::Check(this, QStringLiteral("chbReaderActive"), QStringLiteral("Czytnik nr"));
    seReaderNbr = frames::Spin(this, QStringLiteral("seReaderNbr"), 1, 4, 1);
    seScaleNbr = frames::Spin(this, QStringLiteral("seScaleNbr"), 1, 3, 1);
    cmbReaderType = frames::Combo(this, QStringLiteral("cmbReaderType"),
                                  {QStringLiteral("Szlaban wjazdowy"), QStringLiteral("Ważenie/Szlaban wyjazdowy")});
    l->addWidget(chbReaderActive);
    l->addWidget(seReaderNbr);
    l->addWidget(frames::Label(this, QStringLiteral("lblScaleNbr"), QStringLiteral("Waga nr")));
    l->addWidget(seScaleNbr);
    l->addWidget(cmbReaderType);
    l->addStretch(1);
    connect(chbReaderActive, &QCheckBox::toggled, this, [this] { chbReaderActiveClick(); });
    // Run by hand, since toggled has not fired yet and the boxes would start enabled beside a
    // clear tick.
    chbReaderActiveClick();
}

TFrameOptRogerParams::~TFrameOptRogerParams() = default;

void TFrameOptRogerParams::ReadStoredItem(TConfig &Config)
{
    if (!m_item)
        return;
    // The new copy is built from the index before the old one is released, so a second call works
    // too.
    m_stored = std::make_unique<TRogerParamItem>(m_item->Index);
    const bool create = Config.AutoCreate; // a look only: no key is added
    Config.AutoCreate = false;
    m_stored->LoadFromConfig(Config);
    Config.AutoCreate = create;
    m_item = m_stored.get();
}

void TFrameOptRogerParams::LoadFromItem()
{
    if (m_item) {
        chbReaderActive->setChecked(m_item->Active);
        seReaderNbr->setValue(m_item->DeviceType);
        seScaleNbr->setValue(m_item->Scl_Nbr);
        m_shownReader = seReaderNbr->value();
        m_shownScale = seScaleNbr->value();
        // A role the list has not shows no entry and stays as stored.
        cmbReaderType->setCurrentIndex(m_item->Type == 0 || m_item->Type == 1 ? m_item->Type : -1);
    }
    // setChecked emits toggled on a change only; this covers a tick that stayed as it was.
    chbReaderActiveClick();
}

void TFrameOptRogerParams::chbReaderActiveClick()
{
    EnableControls({seReaderNbr, seScaleNbr, cmbReaderType}, chbReaderActive->isChecked());
}

void TFrameOptRogerParams::SaveSettings(TConfig &Config) const
{
    if (!m_item)
        return;
    const QString section = QStringLiteral("ROGER_%1").arg(m_item->Index);
    const int type = cmbReaderType->currentIndex();
    // Index -1 means the held role has no entry in the list, so nothing is written.
    if (type >= 0 && type != m_item->Type)
        Config.WriteInteger(section, QStringLiteral("Type"), type);
    // A number the spin box could not show (say reader 7) stays as stored until
    // the operator changes the box.
    const auto changed = [](const QSpinBox *s, int shown, int held) {
        // With reader 7 held, the box (1 to 4) shows 4. Left at 4 it differs from 7 but equals
        // what was shown, so nothing is written; set to 2 it is written.
        return s->value() != held && (s->value() != shown || shown == held);
    };
    if (changed(seScaleNbr, m_shownScale, m_item->Scl_Nbr))
        Config.WriteInteger(section, QStringLiteral("Scl_Nbr"), seScaleNbr->value());
    if (changed(seReaderNbr, m_shownReader, m_item->DeviceType))
        Config.WriteInteger(section, QStringLiteral("DeviceType"), seReaderNbr->value());
    if (chbReaderActive->isChecked() != m_item->Active)
        Config.WriteBool(section, QStringLiteral("Active"), chbReaderActive->isChecked());
}
