// What the three practice dialogs (chapter, special topic, wrong questions) share.
#pragma once

#include "platform/Form.h"

#include <QString>

#include <memory>

class QShowEvent;
class QToolButton;
class TSQLiteTable;

// The practice-mode dialogs: the learner picks a subset of the bank and an order,
// and the dialog leaves the Mode caption, the statement listing the subset's ids
// and the subset's size for the main window to read once the modal showing returns.
// The three dialogs differ only in their controls and in the texts below.
class PracticeDialog : public Form
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PracticeDialog)
  public:
    ~PracticeDialog() override;

    QToolButton *sbtnSXLX;
    QToolButton *sbtnSJLX;

    // The Practice selection of the last click; kept across showings.
    QString TestType;
    QString SQL;
    QString rowCount;

    void sbtnSXLXClick();
    void sbtnSJLXClick();

    // Whether this showing ended with a choice whose count query succeeded; false
    // after the window manager's close or a failed count. The dialog is left by its
    // two buttons or its close box only: Escape does not close it.
    bool choiceMade() const
    {
        return m_choiceMade;
    }
    // The count query's table; only ever held while a click handler runs.
    const TSQLiteTable *table() const
    {
        return tb.get();
    }

  protected:
    // The client size is the caller's; the buttons sit centred along its bottom edge.
    PracticeDialog(const QString &name, const QString &caption, int clientWidth, int clientHeight,
                   QWidget *parent = nullptr);

    // The dialog's caption, before "-" and the button's caption in the Mode caption.
    virtual QString testTypePrefix() const = 0;
    // Reads the checked radio button into the filter; a dialog without a choice has none.
    virtual void readFilter() {}
    virtual QString countStatement() const = 0;
    virtual QString listStatement() const = 0;

    void showEvent(QShowEvent *event) override;

  private:
    void choose(const QString &buttonCaption, bool shuffled);

    std::unique_ptr<TSQLiteTable> tb;
    bool m_choiceMade = false;
};
