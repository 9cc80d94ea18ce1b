#pragma once
// The "WAŻENIE OSI" page of the weighing window's side panel: the vehicle's axle
// type (name, description, picture), its groups with their loads and limits, the
// check result, and the buttons that choose the type, weigh the axles and clear
// the measurements. It works on the axle type of the open weighing window's record.
#include <QFrame>

#include <functional>

class QLabel;
class QPushButton;
class QTreeWidget;
class TItemAxleType;
class TWeightOpt;

class TFrameAxleType : public QFrame
{
    Q_OBJECT
public:
    TFrameAxleType(QWidget *Owner, TWeightOpt *Options);

    // The record's axle type (not owned; none empties the frame) and the weighing
    // window's scale (0: no weighing window open).
    void SetAxleType(TItemAxleType *Type);
    void SetScaleNo(int ScaleNo) { m_scaleNo = ScaleNo; }
    TItemAxleType *AxleType() const { return m_type; }

    void Refresh();
    void SetBigFonts();
    void RetranslateCaptions();

    void actAxleWgtExecute();
    void actAxleTypeExecute();
    void actAxleClearExecute();

    // The axle-type list as a picker: true with the chosen id.
    std::function<bool(QWidget *Owner, int CurrentId, int CountryId, int &ChosenId)> PickAxleType;

    QLabel *LblName;
    QLabel *LblDescription;
    QPushButton *BtnAxleType;
    QTreeWidget *TvDetails;
    QLabel *PnlStatus;
    QPushButton *BtnAxleWgt;
    QPushButton *BtnAxleClear;
    QLabel *ImgPicture;

private:
    TWeightOpt *m_options;
    TItemAxleType *m_type = nullptr;
    int m_scaleNo = 0;
};
