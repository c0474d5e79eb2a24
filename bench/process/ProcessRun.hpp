#pragma once

#include <string>
#include <vector>

namespace bench {

/// One run of a program as its own process: from just before it is started to the first frame
/// it reports presenting, and the most memory it held resident.
struct ProcessRun {
  double firstFrameMs = -1;  // -1 when the program never reported a frame
  double wallMs = 0;         // start to exit
  long maxResidentKb = 0;
  std::string frameSize;  // WxH of the first frame, as the program reported it
  int exitCode = 0;
  std::string errors;  // what it wrote on stderr besides the report

  /// Starts the command (PATH searched) with this process's environment and the given
  /// "NAME=value" settings over it, waits for it, and reads its stderr.
  static ProcessRun of(const std::vector<std::string>& command, const std::vector<std::string>& settings = {});
};

}  // namespace bench
