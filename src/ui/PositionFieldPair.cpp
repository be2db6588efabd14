#include "ui/PositionFieldPair.h"

#include <QLineEdit>

#include <algorithm>

#include "template/PastedPosition.h"
#include "text/NumberText.h"
#include "ui/ControlText.h"

namespace kestrovan {

namespace {

// How many characters the change from before to after put in at one go.
qsizetype InsertedLength(const QString& before, const QString& after)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix]) {
        ++prefix;
    }
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
        ++suffix;
    }
    return after.size() - prefix - suffix;
}

} // namespace

PositionFieldPair::PositionFieldPair(QLineEdit& xEdit, QLineEdit& yEdit, YText yText)
    : QObject(&xEdit), m_xEdit(xEdit), m_yEdit(yEdit), m_yText(std::move(yText)), m_xBefore(xEdit.text()),
      m_yBefore(yEdit.text())
{
    // A user's change comes as textEdited first, then textChanged; every change, a program's too, as textChanged.
    connect(&m_xEdit, &QLineEdit::textEdited, this, [this] { OnTextEdited(m_xEdit, m_xBefore); });
    connect(&m_yEdit, &QLineEdit::textEdited, this, [this] { OnTextEdited(m_yEdit, m_yBefore); });
    connect(&m_xEdit, &QLineEdit::textChanged, this, [this](const QString& text) { m_xBefore = text; });
    connect(&m_yEdit, &QLineEdit::textChanged, this, [this](const QString& text) { m_yBefore = text; });
    connect(&m_xEdit, &QLineEdit::editingFinished, this, [this] { ShareOut(m_xEdit); });
    connect(&m_yEdit, &QLineEdit::editingFinished, this, [this] { ShareOut(m_yEdit); });
}

bool PositionFieldPair::ShareOut(QLineEdit& edit)
{
    const auto position = ParsePastedPosition(Utf16ToUtf8(edit.text()));
    if (!position) {
        return false;
    }
    m_xEdit.setText(Utf8ToUtf16(FloatFieldText(position->x)));
    m_yEdit.setText(Utf8ToUtf16(m_yText(position->y)));
    return true;
}

void PositionFieldPair::OnTextEdited(QLineEdit& edit, const QString& before)
{
    // One typed character may be the start of a longer position; a paste or a drop is complete.
    if (InsertedLength(before, edit.text()) > 1) {
        ShareOut(edit);
    }
}

} // namespace kestrovan
