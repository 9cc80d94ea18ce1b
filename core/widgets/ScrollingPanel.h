#pragma once
#include <QScrollArea>
#include <QSize>

// A frameless scroll area holding Content (resized to it) that asks for Content's
// whole size up to MaxSize, where a plain scroll area asks for little: the window
// opens showing all of Content where it fits and scrolls the rest on a small screen.
QScrollArea *ScrollingPanel(QWidget *Content, QWidget *Parent, const QSize &MaxSize = QSize(1180, 560));
