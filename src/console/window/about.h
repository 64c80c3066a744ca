#pragma once
// The About box: the program's icon and its title with the version in one line.

#include <QDialog>

namespace Ui {
class About;
}

class About : public QDialog
{
    Q_OBJECT

public:
    explicit About(QWidget* parent = nullptr);
    ~About() override;

private:
    Ui::About* ui;
};
