#pragma once

// The bytes are not a well-formed document of ours (or hold what we refuse: a document type
// declaration, a character ISO-8859-1 cannot hold, nesting deeper than any of our documents).
class xml_parse_error {};
