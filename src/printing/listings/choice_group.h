#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

// A captioned list of exclusive choices, one radio button each; the arrow
// keys move between them and Tab leaves the list from the one chosen. A
// choice may have a field beside it (the dismissal date beside "Todos os
// demitidos").
class ChoiceGroup : public QGroupBox {
    Q_OBJECT
public:
    ChoiceGroup(const QString& caption, const QStringList& choices, QWidget* parent = nullptr);

    int currentIndex() const;
    void setCurrentIndex(int index);
    QString currentText() const;
    QRadioButton* button(int index) const;
    void setBeside(int index, QWidget* field);

signals:
    void currentIndexChanged(int index);

private:
    QButtonGroup* group_;
    QGridLayout* grid_;
};
