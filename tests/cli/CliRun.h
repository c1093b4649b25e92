/*
 * Starts the command-line program through the shell and turns its results into plain values that
 * tests can compare. RunCli sends both output streams to files in the caller's directory and reads
 * them back once the program has ended, so a second run in the same directory overwrites them.
 * ParseKml feeds KML bytes to Expat, whose handlers share one State: text gathers between tags and
 * is filed under the element that closes.
 */
#pragma once

// Runs the built merrowin-cli and reads what it wrote with a real XML parser, as a viewer would.
#include <expat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../core/TempDir.h"

namespace merrowin::testing {

inline std::string Fixture(const std::string& name) {
  return std::string(MERROWIN_SOURCE_DIR) + "/tests/fixtures/" + name;
}

// Inside single quotes the shell treats only the quote itself as special, so each one closes the
// word, adds an escaped quote and reopens it: a'b becomes 'a'\''b'.
inline std::string Quoted(const std::string& arg) {
  std::string quoted = "'";
  for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

inline CliRun RunCli(const TempDir& dir, const std::vector<std::string>& args) {
  std::string command = Quoted(MERROWIN_CLI_PATH);
  for (const std::string& arg : args) command += " " + Quoted(arg);
  command += " >" + Quoted(dir / "stdout") + " 2>" + Quoted(dir / "stderr") + " </dev/null";
  const int raw = std::system(command.c_str());
  CliRun run;
  // Only a normal exit carries an exit status; -1 cannot be mistaken for one, as those lie in
  // 0..255.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadFileBytes(dir / "stdout");
  run.err = ReadFileBytes(dir / "stderr");
  return run;
}

// What a KML reader sees of the placemarks.
struct Kml {
  bool wellFormed = false;
  std::string error;
  std::string rootNamespace;
  std::vector<std::string> names, coordinates, hrefs;
  std::vector<std::vector<std::string>> tableCells;  // per placemark, the texts of its <td>s
};

inline Kml ParseKml(const std::string& bytes) {
  struct State {
    Kml kml;
    std::string text;
  } state;
  // Expat joins namespace and local name with this bar, and the handlers match on it, so an
  // element without a namespace is not collected.
  XML_Parser parser = XML_ParserCreateNS(nullptr, '|');
  XML_SetUserData(parser, &state);
  XML_SetElementHandler(
      parser,
      [](void* data, const XML_Char* name, const XML_Char**) {
        auto& s = *static_cast<State*>(data);
        const std::string element(name);
        if (s.kml.rootNamespace.empty()) s.kml.rootNamespace = element.substr(0, element.find('|'));
        // Added even for a placemark without a table, which keeps one entry per placemark; the td
        // branch below appends to the last entry.
        if (element.ends_with("|Placemark")) s.kml.tableCells.emplace_back();
        s.text.clear();
      },
      [](void* data, const XML_Char* name) {
        auto& s = *static_cast<State*>(data);
        const std::string element(name);
        if (element.ends_with("|name")) s.kml.names.push_back(s.text);
        if (element.ends_with("|coordinates")) s.kml.coordinates.push_back(s.text);
        if (element.ends_with("|href")) s.kml.hrefs.push_back(s.text);
        if (element.ends_with("|td")) s.kml.tableCells.back().push_back(s.text);
        s.text.clear();
      });
  // Expat may deliver one run of text in several pieces, hence the append.
  XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int length) {
    static_cast<State*>(data)->text.append(text, static_cast<std::size_t>(length));
  });
  // XML_TRUE marks these bytes as the last ones, so a document cut short is an error too.
  state.kml.wellFormed =
      XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), XML_TRUE) == XML_STATUS_OK;
  if (!state.kml.wellFormed) state.kml.error = XML_ErrorString(XML_GetErrorCode(parser));
  XML_ParserFree(parser);
  return state.kml;
}

}  // namespace merrowin::testing
