#pragma once
// The information window of the remote controls assigned to the station: how
// to add or change one (pick the channel on the remote). The unattended-
// weighing window's remote-control action shows it modally, one at a time.

#include <QDialog>

class QLabel;
class QPushButton;
class TsiLang;

class TFormAddRemCtrl : public QDialog
{
    Q_OBJECT
public:
    explicit TFormAddRemCtrl(QWidget *owner = nullptr);
    ~TFormAddRemCtrl() override;

    QLabel *ImgRemote;
    QLabel *LblInfo;
    QPushButton *BtnClose;

    // Creates the one instance, shows it modally and frees it when closed.
    static int ShowModalOnce(QWidget *owner);
    static TFormAddRemCtrl *Instance() { return s_instance; }

private:
    void UpdateStrings(int language);

    TsiLang *siLang_FormAddRemCtrl = nullptr;
    static TFormAddRemCtrl *s_instance;
};
