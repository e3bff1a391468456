// Start-up: command line, defaults, the starting image.
