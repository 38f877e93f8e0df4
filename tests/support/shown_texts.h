#pragma once

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStringList>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>

// What the user must never read where a caption belongs: a column's name as
// the database or the payroll spells it ("COSELHO_CLASSE", "NOME_FUN",
// "CODIGO"). Acronyms that are captions in their own right pass.
inline bool isColumnName(const QString& text) {
    static const QStringList acronyms{"CBO", "NIT", "CEP", "CNAE", "PPP", "CAT", "EPI", "EPC", "CNPJ",
                                      "CPF", "CEI", "GFIP", "CTPS", "PIS", "ASO", "CRM", "DBF", "ZIP"};
    if (text.contains(u'_')) return true;
    // Two letters are a state (UF), a digit first is a code: both are data.
    static const QRegularExpression oneUpperWord(QStringLiteral("^[A-Z][A-Z0-9]{2,}$"));
    return oneUpperWord.match(text).hasMatch() && !acronyms.contains(text);
}

// The headings a grid shows, hidden columns left out.
inline QStringList shownHeadings(const QTableView* grid) {
    QStringList headings;
    const QAbstractItemModel* model = grid->model();
    for (int c = 0; model && c < model->columnCount(); ++c)
        if (!grid->isColumnHidden(c)) headings << model->headerData(c, Qt::Horizontal).toString();
    return headings;
}

inline QStringList listedTexts(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
}

// The texts of `texts` that are column names.
inline QStringList columnNamesAmong(const QStringList& texts) {
    QStringList names;
    for (const QString& t : texts)
        if (isColumnName(t)) names << t;
    return names;
}

// Every text a user can read in `window`, on any of its pages, shown or
// not yet: its title, captions, buttons, hints, tabs, list and combo items,
// placeholders, grid headings, read-only texts. Access-key marks removed.
inline QStringList shownTexts(const QWidget* window) {
    const auto plain = [](QString text) {
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        text.remove(u'&');
        return text.replace(u'\x01', u'&');
    };
    QStringList texts{window->windowTitle()};
    QList<const QWidget*> widgets{window};
    for (const QWidget* child : window->findChildren<QWidget*>()) widgets << child;
    for (const QWidget* w : widgets) {
        texts << w->toolTip() << w->statusTip();
        if (const auto* label = qobject_cast<const QLabel*>(w)) texts << plain(label->text());
        if (const auto* button = qobject_cast<const QAbstractButton*>(w)) texts << plain(button->text());
        if (const auto* box = qobject_cast<const QGroupBox*>(w)) texts << plain(box->title());
        if (const auto* tabs = qobject_cast<const QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i) texts << plain(tabs->tabText(i)) << tabs->tabToolTip(i);
        if (const auto* combo = qobject_cast<const QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
        if (const auto* list = qobject_cast<const QListWidget*>(w)) texts << listedTexts(list);
        if (const auto* grid = qobject_cast<const QTableView*>(w)) texts << shownHeadings(grid);
        if (const auto* edit = qobject_cast<const QLineEdit*>(w)) texts << edit->placeholderText();
        if (const auto* edit = qobject_cast<const QTextEdit*>(w); edit && edit->isReadOnly())
            texts << edit->toPlainText();
        if (const auto* edit = qobject_cast<const QPlainTextEdit*>(w); edit && edit->isReadOnly())
            texts << edit->toPlainText();
    }
    for (const QAction* action : window->findChildren<QAction*>())
        texts << plain(action->text()) << action->toolTip() << action->statusTip();
    texts.removeAll(QString());
    texts.removeDuplicates();
    return texts;
}

// The misspellings `texts` carry: words known to have been written wrong
// in this program, words written without the accents they need, and the
// apostrophe plural ("PPP's"). Upper-case words are left alone: they are
// data, or column names, which columnNamesAmong finds.
inline QStringList misspellingsIn(const QStringList& texts) {
    static const QRegularExpression wrong(
        QStringLiteral(
            "\\b(prestção|travalhador|Profissiográgico|monitorção|funcção|impresão|Ergonômetro|genêrica|Seqüencial|"
            "Respresentante|Sitema|Imprimi|clínicos complementar|[Nn]ão esta|[Nn]ão e|"
            "[Cc]odigo|[Dd]escricao|[Ff]uncao|[Mm]edicos?|[Rr]esponsave(l|is)|[Ee]xposicao|[Aa]dmissao|[Dd]emissao|"
            "[Pp]eriodo|[Nn]umero|[Ee]ndereco|[Oo]bservacao|[Uu]suario|[Aa]tencao|[Rr]elatorio|[Ii]mpressao|"
            "[Cc]alendario|[Ii]nformacoes|[Dd]iretorio|[Pp]roximo|[Uu]ltimo|[Gg]enerica|[Ff]uncionarios?|"
            "[Ii]mportacao|[Tt]ecnica|[Cc]oncentracao|[Ss]ituacao|[Rr]azao|[Dd]isponivel|[Nn]ao|[Oo]rgao|"
            "[Pp]eriodic[oa]|[Pp]revidenciario|[Pp]rofissiografico|[Cc]onfirmacao|[Ee]xclusao|[Aa]lteracao|"
            "[Ii]nclusao|[Pp]esquisa por codigo|[Ss]eguranca|[Cc]opia|[Rr]estauracao|[Vv]alido|[Ii]nvalid[oa])\\b|"
            "ñ|PPP ?'s|PPP s\\b"),
        QRegularExpression::UseUnicodePropertiesOption);
    QStringList found;
    for (const QString& text : texts)
        if (text.contains(wrong)) found << text;
    return found;
}
