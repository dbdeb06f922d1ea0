// CSV as spreadsheets write and read it.
#include "drillkit/csv_text.h"

#include <gtest/gtest.h>

namespace drillkit {
namespace {

TEST(CsvText, ReadsRecordsAsRfc4180WritesThem) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::vector<std::string>> records;
    std::vector<int> lines;
    std::string fault;
  };
  const Case cases[] = {
      {"plain", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}, {1, 2}, ""},
      {"CR LF and no line end at the end", "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}, {1, 2}, ""},
      {"empty fields", ",b,\n", {{"", "b", ""}}, {1}, ""},
      {"quotes", "\"a,1\",\"say \"\"hi\"\"\"\n", {{"a,1", "say \"hi\""}}, {1}, ""},
      {"a line end inside quotes", "\"a\nb\",c\nd\n", {{"a\nb", "c"}, {"d"}}, {1, 3}, ""},
      {"empty lines are skipped", "\na\n\r\n\nb\n", {{"a"}, {"b"}}, {2, 5}, ""},
      {"a quote inside an unquoted field is kept", "a\"b,c\n", {{"a\"b", "c"}}, {1}, ""},
      {"a byte order mark", "\xEF\xBB\xBFx\n", {{"x"}}, {1}, ""},
      {"a quote never closed", "a\n\"b,c\n", {{"a"}}, {1}, "line 2: a quote is never closed"},
      {"text after a closing quote", "\"a\"b,c\n", {}, {}, "line 1: text after a closing quote"},
  };
  for (const Case& c : cases) {
    const CsvReading reading = read_csv(c.text);
    std::vector<std::vector<std::string>> records;
    std::vector<int> lines;
    for (const CsvRecord& record : reading.records) {
      records.push_back(record.fields);
      lines.push_back(record.line);
    }
    EXPECT_EQ(records, c.records) << c.name;
    EXPECT_EQ(lines, c.lines) << c.name;
    EXPECT_EQ(reading.fault, c.fault) << c.name;
  }
}

TEST(CsvText, FieldsReadBackAsWritten) {
  const std::vector<std::string> fields{"plain",      "a,b",  "say \"hi\"", " blank",
                                        "two\nlines", "=1+1", "",           "semi;colon"};
  // No guard here, since the apostrophe put before "=1+1" would be read back as part of the field.
  const std::string line = csv_line(fields, FormulaGuard::none);
  const CsvReading reading = read_csv(line);
  // The line end within "two\nlines" must not split the record, and the next check indexes the
  // first record, so a wrong count stops the test.
  ASSERT_EQ(reading.records.size(), 1u) << line;
  EXPECT_EQ(reading.records[0].fields, fields);
  EXPECT_TRUE(line.ends_with("\r\n"));
}

TEST(CsvText, AFormulaIsGuardedWhereAsked) {
  EXPECT_EQ(csv_field("=1+1", FormulaGuard::apostrophe), "'=1+1");
  // The guard goes by the first character alone, so a name that begins with a minus sign gets the
  // apostrophe too.
  EXPECT_EQ(csv_field("-Ann", FormulaGuard::apostrophe), "'-Ann");
  EXPECT_EQ(csv_field("@x", FormulaGuard::none), "@x");
  EXPECT_EQ(csv_field("Ann", FormulaGuard::apostrophe), "Ann");
}

TEST(CsvText, TheSeparatorIsTheFirstLines) {
  // The whole text has two semicolons and one comma, yet the comma is chosen, because the second
  // line has no say.
  EXPECT_EQ(csv_separator("a,b;c\n1;2"), ',');
  EXPECT_EQ(csv_separator("a;b\n1,2"), ';');
  EXPECT_EQ(csv_separator("a\tb\n"), '\t');
  // With no separator to go by, the comma is the default.
  EXPECT_EQ(csv_separator("a\n"), ',');
}

}  // namespace
}  // namespace drillkit
