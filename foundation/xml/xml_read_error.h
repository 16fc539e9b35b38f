#pragma once

// The next element of a document is missing or has another name than the one asked for.
class xml_read_error {};
