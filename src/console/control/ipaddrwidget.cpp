/*
 * Shows an IPv4 address as four spin boxes and steers the keyboard focus between them. The address
 * is held only in the boxes: SetIP splits one across them and GetIP joins their values again. An
 * event filter on the boxes sees focus and key events before the boxes do, and its key handling
 * moves the focus on. The state it carries from one event to the next is m_pAutoEntered.
 */
#include "console/control/ipaddrwidget.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QKeyEvent>
#include <QLabel>
#include <QSpinBox>

QIPAddrWidget::QIPAddrWidget(QWidget* parent)
    : QWidget(parent)
{
    // The loop variable is a reference to the pointer, so each assignment fills the member array;
    // a plain copy would leave m_pBox unset.
    for (QSpinBox*& pBox : m_pBox) {
        pBox = new QSpinBox(this);
        pBox->setRange(0, 255);
        pBox->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
        pBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
        pBox->setAlignment(Qt::AlignCenter);
        pBox->setMinimumWidth(40);
        pBox->installEventFilter(this);
    }
    for (QLabel*& pDot : m_pDot) {
        pDot = new QLabel(QStringLiteral("."), this);
        pDot->setFixedWidth(10);
        pDot->setAlignment(Qt::AlignCenter);
    }

    auto* pLayout = new QHBoxLayout(this);
    pLayout->setSpacing(0);
    pLayout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        pLayout->addWidget(m_pBox[i]);
        if (i < 3)
            pLayout->addWidget(m_pDot[i]);
    }
}

QIPAddrWidget::~QIPAddrWidget() = default;

QString QIPAddrWidget::GetIP() const
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(m_pBox[0]->value())
        .arg(m_pBox[1]->value())
        .arg(m_pBox[2]->value())
        .arg(m_pBox[3]->value());
}

void QIPAddrWidget::SetIP(const QString& strIP)
{
    QHostAddress addr;
    quint32 value = 0;
    // setAddress also parses IPv6 text, so the protocol is checked too; otherwise value stays 0.
    if (addr.setAddress(strIP) && addr.protocol() == QAbstractSocket::IPv4Protocol)
        value = addr.toIPv4Address();
    for (int i = 0; i < 4; ++i)
        m_pBox[i]->setValue(int((value >> (8 * (3 - i))) & 0xff));
}

QSize QIPAddrWidget::sizeHint() const
{
    return layout()->sizeHint();
}

QSize QIPAddrWidget::minimumSizeHint() const
{
    return layout()->minimumSize();
}

int QIPAddrWidget::IndexOfBox(QObject* obj) const
{
    for (int i = 0; i < 4; ++i) {
        if (m_pBox[i] == obj)
            return i;
    }
    return -1;
}

void QIPAddrWidget::FocusBox(int index)
{
    if (index >= 0 && index < 4)
        m_pBox[index]->setFocus(Qt::OtherFocusReason);
}

bool QIPAddrWidget::eventFilter(QObject* watched, QEvent* event)
{
    const int index = IndexOfBox(watched);
    if (index < 0)
        return QWidget::eventFilter(watched, event);
    QSpinBox* pBox = m_pBox[index];

    switch (event->type()) {
    case QEvent::FocusIn:
        // A move made by the third digit keeps its mark here; entering a different box drops it.
        if (pBox != m_pAutoEntered)
            m_pAutoEntered = nullptr;
        pBox->selectAll();
        return true;
    case QEvent::KeyPress: {
        auto* pKey = static_cast<QKeyEvent*>(event);
        const int key = pKey->key();
        if (key != Qt::Key_Period && pBox == m_pAutoEntered)
            m_pAutoEntered = nullptr;
        // A lone 0 gives way to the typed digit. Left in place, it could make "019" count as three
        // digits before the octet is complete.
        if (key >= Qt::Key_0 && key <= Qt::Key_9 && pBox->text() == QLatin1String("0"))
            pBox->clear();
        break;
    }
    // Moves happen on release because the box has taken the digit by then, so its text can be
    // measured.
    case QEvent::KeyRelease: {
        auto* pKey = static_cast<QKeyEvent*>(event);
        const int key = pKey->key();
        if (key == Qt::Key_Period) {
            // After "192" has moved the focus, the first "." only uses up the mark; a second one
            // moves on.
            if (pBox == m_pAutoEntered)
                m_pAutoEntered = nullptr;
            else if (index < 3)
                FocusBox(index + 1);
        } else if (key == Qt::Key_Right) {
            if (index < 3)
                FocusBox(index + 1);
        } else if (key == Qt::Key_Left) {
            if (index > 0)
                FocusBox(index - 1);
        } else if (key >= Qt::Key_0 && key <= Qt::Key_9 && index < 3 && pBox->text().size() == 3) {
            m_pAutoEntered = m_pBox[index + 1];
            FocusBox(index + 1);
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
