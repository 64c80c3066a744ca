#pragma once
// Entry field for an IPv4 address or netmask: four octet boxes separated by dots, with keyboard handling that
// lets the operator type a whole address in one go.

#include <QString>
#include <QWidget>

class QLabel;
class QSpinBox;

class QIPAddrWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QIPAddrWidget(QWidget* parent = nullptr);
    ~QIPAddrWidget() override;

    QString GetIP() const;
    // A text that is not an IPv4 address (the empty one included) puts 0 into every box.
    void SetIP(const QString& strIP);

    bool eventFilter(QObject* watched, QEvent* event) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int IndexOfBox(QObject* obj) const;
    void FocusBox(int index);

    QSpinBox* m_pBox[4];
    QLabel* m_pDot[3];
    // The box that the third digit of the previous octet moved the focus into, until something is typed
    // there: a "." typed out of habit right after the automatic move must not move the focus once more.
    QSpinBox* m_pAutoEntered = nullptr;
};
