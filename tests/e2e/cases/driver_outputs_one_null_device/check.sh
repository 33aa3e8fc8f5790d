[ -c null ]
