#pragma once

#include <QDialog>

class TfrmDM;

// The about box "Sobre o Sistema": the program's name, version, legal notice
// and a word on what it is for.
class TfrmUtiSobre : public QDialog {
public:
    TfrmUtiSobre(TfrmDM& dm, QWidget* parent = nullptr);

    static QString productName();
    static QString legalNotice();
    static QString comments();
};
