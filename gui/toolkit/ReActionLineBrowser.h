#pragma once

#include "gui/toolkit/ReActionGadget.h"
#include "platform/ui/boopsi/ExecList.h"
#include "platform/ui/classes/ListBrowserGadget.h"

#include <cstdint>
#include <memory>
#include <string>

class Font;

// The last lines of a running text, read-only, wrapped at the gadget's width: when it holds its
// limit of lines, a new line drops the oldest; it always scrolls to the newest.
class ReActionLineBrowser : public ReActionGadget {
public:
    // A limit of 0 keeps one line. Throws std::bad_alloc when the object cannot be made.
    ReActionLineBrowser(uint32_t lineLimit, uint32_t minVisible, const Font& font);
    ~ReActionLineBrowser() override;

    static std::shared_ptr<ReActionLineBrowser> create(uint32_t lineLimit, uint32_t minVisible, const Font& font);

    // The text is copied. A line that cannot be added changes nothing.
    void addLine(const std::string& text);
    uint32_t getLineCount() const noexcept { return m_lineCount; }

private:
    ui::ColumnInfo m_columns[2] = {{100, "", 0}, {-1, nullptr, 0}};
    ui::List m_lines;
    uint32_t m_lineLimit;
    uint32_t m_lineCount = 0;
};
