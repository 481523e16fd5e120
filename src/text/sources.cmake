list(APPEND wordloom_sources)
