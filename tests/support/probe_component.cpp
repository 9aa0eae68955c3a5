/*
 * Selects the journal lines that end in a dot and a given hook name.
 */
#include "support/probe_component.hpp"

namespace quill::test {

std::vector<std::string> Filter(const std::vector<std::string>& journal, const std::string& hook) {
  std::vector<std::string> out;
  for (const auto& line : journal) {
    // Requiring the dot keeps "LateUpdate" out of a search for "Update".
    if (line.size() > hook.size() &&
        line.compare(line.size() - hook.size(), hook.size(), hook) == 0 &&
        line[line.size() - hook.size() - 1] == '.') {
      out.push_back(line);
    }
  }
  return out;
}

}  // namespace quill::test
