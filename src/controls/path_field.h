#pragma once

#include <QLineEdit>
#include <QString>
#include <functional>

class Prompts;
class QToolButton;

// A folder, as typed in a folder field, once the field is left: it ends in
// a separator, the platform's unless it already ends in "\" or "/". A blank
// field stays blank, so that it can still be refused as empty.
QString withTrailingSeparator(const QString& folder);

// A field for a folder or a file, with a browse button inside it; the
// button and F8 open the folder or file picker through the prompts.
class PathField : public QLineEdit {
    Q_OBJECT
public:
    enum class Kind { Folder, OpenFile };

    PathField(Kind kind, Prompts& prompts, QWidget* parent = nullptr);

    // The picker: its title, where it starts when the field names no
    // existing place, and (for files) its filter in Qt's form.
    QString pickerTitle;
    QString startPath;
    QString filter;
    // What a picked path becomes before it fills the field.
    std::function<QString(const QString&)> afterPick;

    QToolButton* browseButton() const { return button_; }
    void browse();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString pickerStart() const;

    Kind kind_;
    Prompts& prompts_;
    QToolButton* button_;
};
