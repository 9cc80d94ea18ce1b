/*
 * Builds one titled field of the card editor in one of two forms and colours it while the focus is
 * inside. A dictionary field shows text beside an id kept in the edit's Tag property, set together
 * by SetElement; an information field is typed into and keeps its index there.
 */
#include "dictionaries/cards/frameCardAddOrEdit.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TFrameCardAdd::TFrameCardAdd(QWidget *parent, int index, bool info) : QFrame(parent), m_index(index), m_info(info)
{
    setObjectName((info ? QStringLiteral("NameInfTrinity") : QStringLiteral("NameCnfTrinity")) + QString::number(index));
    // Without this the frame would not paint its Window colour, and paintFocus would have no
    // visible effect.
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(1);
    LblTitle = new QLabel(this);
    QFont bold = LblTitle->font();
    bold.setBold(true);
    LblTitle->setFont(bold);
    layout->addWidget(LblTitle);
    auto *row = new QHBoxLayout;
    Edt = new QLineEdit(this);
    Edt->setObjectName(QStringLiteral("Edt"));
    Edt->setMaxLength(50);
    QPalette p = Edt->palette();
    p.setColor(QPalette::Text, Qt::blue);
    Edt->setPalette(p);
    Edt->setFont(bold);
    Edt->setProperty("Tag", info ? index : 0);
    row->addWidget(Edt, 1);
    BtnChoose = new QToolButton(this);
    BtnChoose->setObjectName(QStringLiteral("BtnChoose"));
    BtnChoose->setToolButtonStyle(Qt::ToolButtonTextOnly);
    row->addWidget(BtnChoose);
    layout->addLayout(row);
    if (info) {
        BtnChoose->setEnabled(false);
        BtnChoose->hide();
    } else {
        // Typing is shut off so that the text cannot part from the id in Tag.
        Edt->setReadOnly(true);
        Edt->setCursor(Qt::ForbiddenCursor);
    }
    // Both are watched: moving from edit to button sends a FocusOut and then a FocusIn, so the
    // frame ends up coloured.
    Edt->installEventFilter(this);
    BtnChoose->installEventFilter(this);
}

int TFrameCardAdd::ElementId() const
{
    return Edt->property("Tag").toInt();
}

void TFrameCardAdd::SetElement(int id, const QString &text)
{
    Edt->setProperty("Tag", id);
    Edt->setText(text);
}

void TFrameCardAdd::paintFocus(bool on)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, on ? FrameFocusColor() : palette().color(QPalette::Button));
    setPalette(p);
    // An empty palette drops the frame's own colours, and it takes its parent's again.
    if (!on)
        setPalette(QPalette());
}

bool TFrameCardAdd::eventFilter(QObject *o, QEvent *e)
{
    switch (e->type()) {
    case QEvent::FocusIn:
        paintFocus(true);
        break;
    case QEvent::FocusOut:
        paintFocus(false);
        break;
    case QEvent::KeyPress:
        if (o == Edt) {
            const int key = static_cast<QKeyEvent *>(e)->key();
            // Enter moves on through the editor's own key handler; Escape never
            // reaches the dialog's cancel from here.
            if (key == Qt::Key_Escape)
                return true;
        }
        break;
    default:
        break;
    }
    return QFrame::eventFilter(o, e);
}
