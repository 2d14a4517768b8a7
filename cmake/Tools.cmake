# Command-line tools: the recording generator (plain C++, no framework) and the offline renderer.
add_subdirectory(tools)
