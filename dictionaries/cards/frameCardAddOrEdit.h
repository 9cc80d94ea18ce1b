#pragma once
// One field of the card editor: a dictionary table's chosen element (a read-only
// edit holding the element's id in its "Tag" property, and a choose button) or an
// information text (a writable edit, no button). The frame turns orange while the
// focus is in it; Enter and Escape typed into its edit are dropped.
#include <QFrame>
#include <QString>

class QLabel;
class QLineEdit;
class QToolButton;

class TFrameCardAdd : public QFrame
{
    Q_OBJECT
public:
    TFrameCardAdd(QWidget *parent, int index, bool info);

    QLabel *LblTitle = nullptr;
    QLineEdit *Edt = nullptr;
    QToolButton *BtnChoose = nullptr;
    // The table's (0..10) or the information field's (0..7) index.
    int Index() const { return m_index; }
    bool IsInfo() const { return m_info; }
    // The chosen element of a dictionary field (the edit's "Tag"); the field index
    // of an information field.
    int ElementId() const;
    void SetElement(int id, const QString &text);
    // The parent element a picker returned for a subordinate table.
    int ParentId = 0;
    QString ParentValue;

    static QColor FrameFocusColor() { return QColor(255, 149, 43); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    int m_index;
    bool m_info;
    void paintFocus(bool on);
};
