// The module image in memory and the layout of the module file: its header
// fields and extended attributes.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qtav {

constexpr uint32_t MODULE_LIMIT = 266240;
constexpr uint32_t HEADER_SIZE = 376;
constexpr int COMMAND_BUCKET_COUNT = 79;
constexpr uint16_t MODULE_MAGIC = 60302;
constexpr uint16_t INITIAL_SET_OPTIONS = 0x0102;
constexpr int WRITE_PIECE = 32768;

// Header field offsets.
enum HeaderField : uint32_t {
    HDR_MAIN_ENTRY = 0,
    HDR_STRING_AREA_OFFSET = 4,
    HDR_STRING_BASE = 8,
    HDR_COMMAND_BUCKETS = 12,  // 79 dwords
    HDR_MODULE_MAGIC = 328,
    HDR_LINK_TABLE_OFFSET = 332,
    HDR_LINK_COUNT = 336,
    HDR_INIT_CHAIN = 340,
    HDR_EXIT_CHAIN = 344,
    HDR_OPTIONS_OFFSET = 348,
    HDR_RESERVED_350 = 350,
    HDR_DEFAULT_KEYSET = 352,
    HDR_LOAD_CHAIN = 356,
    HDR_SELECT_CHAIN = 360,
    HDR_MODIFY_CHAIN = 364,
    HDR_UNIVERSAL_COUNT = 368,
    HDR_SET_OPTIONS = 372,
};

struct ModuleImage {
    uint8_t* bytes = nullptr;  // MODULE_LIMIT bytes
    uint32_t module_offset = HEADER_SIZE;
    std::optional<std::string> comment;  // the last EA_COMMENT text
    uint32_t total_size = 0;             // the finished module's bytes
};

// The extended-attribute lists of a module, each a one-entry FEA2 list.
constexpr uint16_t EA_ASCII_TYPE = 0xFFFD;  // value type: length-preceded ASCII
constexpr std::string_view TYPE_ATTRIBUTE_NAME = ".TYPE";
constexpr std::string_view TYPE_ATTRIBUTE_TEXT = "QX File";
constexpr std::string_view COMMENTS_ATTRIBUTE_NAME = ".COMMENTS";

}  // namespace qtav
