// The train frame of the weighing window logs what goes to and comes from a train
// indicator while its "Log" box is ticked: the command frames the connection is
// about to write, the status answers and the wagon records; the control
// characters show as their codes. The frame bound to another scale (or none)
// leaves the old connection without its log.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPlainTextEdit>

#include "scale/ScaleTrans.h"
#include "weighing/axles/frameTrainWeighing.h"

TEST(TrainFrameLog, LogsTheIndicatorsFramesWhileTicked)
{
    TScaleTrans trans(1);
    TFrameTrainWeighing frame(nullptr, nullptr);
    frame.BindScale(&trans);
    ASSERT_TRUE(bool(trans.OnTrainFrameLog));
    const QByteArray command = QByteArray("\x02") + "00#XS#" + QByteArray("\x03") + "q";

    // Not ticked: nothing is kept, the log is hidden.
    trans.OnTrainFrameLog(command);
    EXPECT_TRUE(frame.MemoLog->toPlainText().isEmpty());
    EXPECT_FALSE(frame.MemoLog->isVisibleTo(&frame));

    frame.ChBoxLog->setChecked(true);
    EXPECT_TRUE(frame.MemoLog->isVisibleTo(&frame));
    trans.OnTrainFrameLog(command);
    ASSERT_TRUE(bool(trans.OnRecordData));
    trans.OnRecordData(3, QByteArray("00#XS#1#"));
    ASSERT_TRUE(bool(trans.OnTrainRecord));
    trans.OnTrainRecord(QByteArray("W1\r\n"));
    EXPECT_EQ(frame.MemoLog->toPlainText(),
              QStringLiteral("<02>00#XS#<03>q\n00#XS#1#\nW1<0D><0A>"));

    // Bound elsewhere: the old connection no longer logs into this frame.
    frame.BindScale(nullptr);
    EXPECT_FALSE(bool(trans.OnTrainFrameLog));
}
