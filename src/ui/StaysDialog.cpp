#include "ui/StaysDialog.h"

#include <map>

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "text/TextFileReader.h"
#include "ui/ControlText.h"

namespace kestrovan {

namespace {

// The number at the start of "line N: ...", or 0.
std::size_t LineNumberOf(const std::string& detail)
{
    constexpr std::size_t kPrefix = 5; // "line "
    std::size_t number = 0;
    for (std::size_t i = kPrefix; i < detail.size() && detail[i] >= '0' && detail[i] <= '9'; ++i) {
        number = number * 10 + static_cast<std::size_t>(detail[i] - '0');
    }
    return number;
}

} // namespace

std::string StaysDialog::Text(const std::string& templatePath, const std::vector<std::string>& details)
{
    std::map<std::size_t, std::string> wanted;
    for (const std::string& detail : details) {
        wanted.emplace(LineNumberOf(detail), std::string());
    }
    // The lines that stay are meaningful lines, which the reader hands out with their numbers.
    TextFileReader reader(templatePath, TextFileReader::ByteOrderMark::Skip);
    while (reader.IsOk() && !wanted.empty()) {
        const std::string line = reader.NextLine();
        if (line.empty()) {
            break;
        }
        const auto found = wanted.find(reader.LineNumber());
        if (found != wanted.end()) {
            found->second = line;
        }
        if (reader.LineNumber() >= wanted.rbegin()->first) {
            break;
        }
    }
    std::string text;
    for (const std::string& detail : details) {
        text += detail + "\n    " + wanted[LineNumberOf(detail)] + "\n";
    }
    return text;
}

void StaysDialog::Show(QWidget* parent, const std::string& templatePath, const std::vector<std::string>& details)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("What stays where it is"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* text = new QPlainTextEdit(&dialog);
    text->setObjectName(QStringLiteral("staysText"));
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text->setPlainText(Utf8ToUtf16(Text(templatePath, details)));
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(760, 420);
    dialog.exec();
}

} // namespace kestrovan
