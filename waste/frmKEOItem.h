#pragma once
// The entry editor of a waste record card ("Element KEO"): the activities, the
// recovery or disposal process or the transfer (each excluding the others), the way
// collected waste was accepted and the management method of one or more entries at
// once. The first entry gives the start values; Ok writes the controls into every
// entry, Anuluj changes none. One at a time (FormKEOItem), shown modally.
#include <QDialog>
#include <QPointer>

#include <vector>

#include "waste/uWasteKPO.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class TWeightOpt;

class TFormKEOItem : public QDialog
{
    Q_OBJECT
public:
    // The entries stay the caller's.
    TFormKEOItem(QWidget *Owner, const std::vector<TWasteKeoItem *> &Items, TWeightOpt *Options);
    ~TFormKEOItem() override;

    void actOkExecute();
    void chbWClick();
    void chbZbClick();
    void cmbMethodOdChange();
    void cmbMethodUnChange();
    void CmbBoxPrzekazanieChange();

    QCheckBox *chbW = nullptr, *chbZb = nullptr, *chbOd = nullptr, *chbUn = nullptr, *chbOk = nullptr;
    QCheckBox *chbW2 = nullptr, *chbWyd = nullptr;
    QComboBox *cmbMethodOd = nullptr, *cmbMethodUn = nullptr, *CmbBoxPrzekazanie = nullptr, *cmbZbieranie = nullptr,
              *cmbGospodarowanie = nullptr;
    QPushButton *BtnOk = nullptr;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void enableManagement();

    std::vector<TWasteKeoItem *> m_items;
    TWeightOpt *m_options;
    TDefaultValues m_catalogues;
};

extern QPointer<TFormKEOItem> FormKEOItem;
