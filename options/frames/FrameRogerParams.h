#pragma once
// One access-control card reader of the control module's "4 ROGER RFID"
// program in the settings window: whether the reader is used, its number on
// the module's bus, the scale it serves and its role. The frames stand on
// pnlRogerParams, one per reader of the module, and each writes the keys of
// its section ROGER_<index> that changed, while that program is chosen.

#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QSpinBox;
class TConfig;
class TRogerParamItem;

class TFrameOptRogerParams : public QWidget
{
    Q_OBJECT
public:
    // Named after the owner: "<owner's name>_<reader index>".
    TFrameOptRogerParams(QWidget *Owner, TRogerParamItem *Item);
    ~TFrameOptRogerParams() override;

    // The reader as its section stands in the store, for a station whose held
    // program did not read the readers: the frame then shows and compares with
    // that copy (the options' reader is left alone).
    void ReadStoredItem(TConfig &Config);
    // Shows the reader as it is held, then applies the reader tick.
    void LoadFromItem();
    void SaveSettings(TConfig &Config) const;
    void chbReaderActiveClick();

    QCheckBox *chbReaderActive = nullptr;
    QSpinBox *seReaderNbr = nullptr;
    QSpinBox *seScaleNbr = nullptr;
    QComboBox *cmbReaderType = nullptr;

private:
    TRogerParamItem *m_item = nullptr; // not owned, or m_stored
    std::unique_ptr<TRogerParamItem> m_stored;
    int m_shownReader = 1, m_shownScale = 1; // what the boxes showed after the load
};
