ardour {
	["type"]    = "dsp",
	name        = "DAW test click",
	category    = "Utility",
	license     = "MIT",
	author      = "FHA_Vimbrel2 tests",
	description = [[Replaces its input by one sample at full scale at the very start of the timeline, and silence everywhere else, so that the processors after it answer with their impulse response. Counts the process cycles it runs in its shared memory.]]
}

function dsp_ioconfig ()
	return { { audio_in = -1, audio_out = -1 } }
end

function dsp_init (sample_rate)
	self:shmem ():allocate (1)
	self:shmem ():atomic_set_int (0, 0)
end

function dsp_run (ins, outs, n_samples)
	local shmem = self:shmem ()
	shmem:atomic_set_int (0, shmem:atomic_get_int (0) + 1)

	-- Only a rolling transport has a timeline position; a stopped session stays silent.
	local rolling = Session:transport_rolling ()
	local start = Session:transport_sample ()
	for c = 1, #outs do
		local out = outs[c]:array ()
		for i = 1, n_samples do
			out[i] = (rolling and start + i - 1 == 0) and 1.0 or 0.0
		end
	end
end
