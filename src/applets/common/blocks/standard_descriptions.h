// Descriptions of the standard frame-grabber parameters, the texts that the description query (id 24114)
// answers. Every applet lists its parameter names itself and takes their texts from here, so one text serves
// every applet that has the parameter. Names without a record (FG_NR_OF_DMAS and the like) describe as "".
#pragma once

#include <string_view>

namespace vexa::catalogue {

// Pairs one parameter name with its description. Both members point to string literals in the
// table below, so the pointers stay valid for the whole program.
struct StandardDescription {
    // Matched by content, not by pointer: standardDescription compares the text exactly and
    // case-sensitively, so "fg_timeout" does not find FG_TIMEOUT.
    const char* name;
    // Can be "" for a parameter that is listed without a text, such as FG_TRANSFER_LEN. That is
    // distinct from the null standardDescription returns for a name with no entry at all.
    const char* text;
};

// Searched linearly from the top, so the first entry with a given name wins and any later
// duplicate is never returned. The pulse-form generators and the camera and trigger outputs each
// repeat one shared text per parameter. As an inline constexpr variable, it is one object across
// every translation unit that includes this header.
inline constexpr StandardDescription kStandardDescriptions[] = {
    {"FG_PIXELFORMAT", "Camera pixel format according to Pixel Format Naming Convention (PFNC)."},
    {"FG_CXP_TRIGGER_PACKET_MODE",
     "Allows to send trigger rising edges only. Used for extreme trigger rates. This parameter can violate "
     "the CXP standard."},
    {"FG_TIMEOUT", "Internal framegrabber image timeout. This is independend of the runtime timeout value."},
    {"FG_APPLET_VERSION", "Returns the applet version."},
    {"FG_APPLET_REVISION", "Returns the applet revision."},
    {"FG_APPLET_ID", "Returns the applet id."},
    {"FG_APPLET_BUILD_TIME", "Returns the timestamp, the hardware applet file has been generated."},
    {"FG_HAP_FILE", "The name of the Hardware-Applet (HAP) file on which this BasicDesigns is based."},
    {"FG_DMASTATUS", "Returns the status of the DMA transmission."},
    {"FG_CAMSTATUS",
     "Returns the status of a connected CameraLink camera. For CoaXPress this is not of interest."},
    {"FG_CAMSTATUS_EXTENDED",
     "Returns the extended status of the camera. Bit = meaning: 0 = CameraPixelClk, 1 = CameraLval, 2 = "
     "CameraFval, 3 = Camera CC1 Signal, 4 = ExTrg / external trigger, 5 = BufferOverflow, 6 = "
     "BufferStatus-LSB, 7 = BufferStatus-MSB"},
    {"FG_SYSTEMMONITOR_FPGA_TEMPERATURE", "Returns the current FPGA die temperature."},
    {"FG_SYSTEMMONITOR_FPGA_VCC_INT", "Returns the current FPGA internal Vcc."},
    {"FG_SYSTEMMONITOR_FPGA_VCC_AUX", "Returns the current FPGA auxiliary Vcc."},
    {"FG_SYSTEMMONITOR_BOARD_POWER", "Returns the current board power consumption."},
    {"FG_SYSTEMMONITOR_CXP_CHIP_TEMPERATURE", "Returns the current CXP chip temperature."},
    {"FG_SYSTEMMONITOR_RAM_CHIP_TEMPERATURE", "Returns the current RAM chip temperature."},
    {"FG_SYSTEMMONITOR_CXP_POWER_REGULATOR_TEMPERATURE",
     "Returns the current CXP power regulator temperature."},
    {"FG_SYSTEMMONITOR_POWER_REGULATOR_TEMPERATURE", "Returns the current power regulator temperature."},
    {"FG_SYSTEMMONITOR_FPGA_DNA", "Returns the FPGA DNA."},
    {"FG_SYSTEMMONITOR_CHANNEL_CURRENT", "Returns the Channel Current."},
    {"FG_SYSTEMMONITOR_CHANNEL_VOLTAGE", "Returns the Channel Voltage."},
    {"FG_TRANSFER_LEN", ""},
    {"FG_NR_OF_PROCESSES", ""},
    {"FG_NR_OF_DMAS", ""},
    {"FG_NR_OF_CAMS", ""},
    {"FG_DMA_PORT", ""},
    {"FG_CAM_PORT", ""},
    {"FG_APC_STOP_TIMEOUT", ""},
    {"FG_WIDTH", "Image width of the acquisition ROI."},
    {"FG_HEIGHT", "Image height of the acquisition ROI."},
    {"FG_XOFFSET", "X-offset of the acquisition ROI."},
    {"FG_YOFFSET", "Y-offset of the acquisition ROI."},
    {"FG_FILLLEVEL", "Fill level of the buffers."},
    {"FG_OVERFLOW", "Signals if the image buffer is in overflow state."},
    {"FG_FORMAT", "Pixel format of the output image."},
    {"FG_BITALIGNMENT", "Defines if the output data are right aligned or left aligned."},
    {"FG_PIXELDEPTH", "Internal processing bit depth of the applet."},
    {"FG_CUSTOM_BIT_SHIFT_RIGHT", "Define a custom right bit shift. Set FG_BITALIGNEMENT to custom."},
    {"FG_CAMERASIMULATOR_ENABLE", "Use internal frame generator or Camera input."},
    {"FG_CAMERASIMULATOR_WIDTH",
     "Image width of camera simulator. Width is automatically rounded up to internal processing granularity. "
     "Reading the parameter will return the rounded value."},
    {"FG_CAMERASIMULATOR_LINE_GAP",
     "Gap between lines of camera simulator. Value is automatically rounded up to internal processing "
     "granularity. Reading the parameter will return the rounded value."},
    {"FG_CAMERASIMULATOR_HEIGHT", "Image height of camera simulator."},
    {"FG_CAMERASIMULATOR_FRAME_GAP", "Line Gap between frames of camera simulator."},
    {"FG_CAMERASIMULATOR_PATTERN", "Camera simulator pattern selector."},
    {"FG_CAMERASIMULATOR_PATTERN_OFFSET", "Adds the defined value as an offset to the generated patterns."},
    {"FG_CAMERASIMULATOR_ROLL", "Select rolling or static pattern."},
    {"FG_CAMERASIMULATOR_SELECT_MODE", "Select input parameter for speed control."},
    {"FG_CAMERASIMULATOR_PIXEL_FREQUENCY", "Defines the pixel frequency of the camera simulator."},
    {"FG_CAMERASIMULATOR_LINERATE", "Defines the line rate of the camera simulator."},
    {"FG_CAMERASIMULATOR_FRAMERATE", "Camera simulator framerate."},
    {"FG_CAMERASIMULATOR_TRIGGER_MODE", "Select the trigger module to trigger the camera simulator."},
    {"FG_CAMERASIMULATOR_ACTIVE", "Active parts for frequency generation."},
    {"FG_CAMERASIMULATOR_PASSIVE", "Passive part for frequency generation."},
    {"FG_IMG_SELECT_PERIOD",
     "Select the length of an image sequence. Only a single image of the sequence is grabbed."},
    {"FG_IMG_SELECT", "Defines which image in a sequence is grabbed."},
    {"FG_NOISEFILTER", "Enable or disable the noise filter."},
    {"FG_LUT_TYPE", "Enables the LUT to be load with custom values or use the applet's processor."},
    {"FG_LUT_IMPLEMENTATION_TYPE", "Type of LUT implementation."},
    {"FG_LUT_IN_BITS", "Pixel bit depth at LUT input."},
    {"FG_LUT_OUT_BITS", "Pixel bit depth at LUT output."},
    {"FG_LUT_VALUE", "Field with LUT Values."},
    {"FG_LUT_VALUE_RED", "Field with red LUT Values."},
    {"FG_LUT_VALUE_GREEN", "Field with green LUT Values."},
    {"FG_LUT_VALUE_BLUE", "Field with blue LUT Values."},
    {"FG_LUT_CUSTOM_FILE", "Filename with custom lookup table values."},
    {"FG_LUT_SAVE_FILE", "Save current LUT configuration."},
    {"FG_PROCESSING_OFFSET", "Offset correction value. Available when LUT functionality is enabled."},
    {"FG_PROCESSING_GAIN", "Gain correction value. Available when LUT functionality is enabled."},
    {"FG_PROCESSING_GAMMA", "Gamma correction value. Available when LUT functionality is enabled."},
    {"FG_PROCESSING_INVERT", "Invert output. Available when LUT functionality is enabled."},
    {"FG_SCALINGFACTOR_GREEN", "Green gain of the Bayer white balancing."},
    {"FG_SCALINGFACTOR_RED", "Red gain of the Bayer white balancing."},
    {"FG_SCALINGFACTOR_BLUE", "Blue gain of the Bayer white balancing."},
    {"FG_SHADING_ENABLE", "Enables the shading correction."},
    {"FG_SHADING_DEAD_PIXEL_INTERPOLATION_ENABLE", "Enables the dead pixel interpolation."},
    {"FG_SHADING_BLACK_FILENAME", "Filename with black image for auto offset correction."},
    {"FG_SHADING_GRAY_FILENAME", "Filename with gray image for auto gain correction."},
    {"FG_SHADING_GAIN_CORRECTION_MODE",
     "Select the mode to determine the automatic gain correction values. "},
    {"FG_SHADING_GAIN_NORMALIZATION_VALUE", "The value to which pixels will be normalized."},
    {"FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD", "Threshold for auto dead pixel interpolation."},
    {"FG_SHADING_APPLY_SETTINGS", "Load files and determine values for auto correction."},
    {"FG_AREATRIGGERMODE", "Trigger mode for the area trigger signal generation."},
    {"FG_TRIGGERSTATE", "State of the trigger system."},
    {"FG_TRIGGER_FRAMESPERSECOND", "Base frequency (=frame rate) of the trigger output."},
    {"FG_TRIGGER_EXCEEDED_PERIOD_LIMITS",
     "The trigger input signal frequency exceeds the allowed output frequency."},
    {"FG_TRIGGER_EXCEEDED_PERIOD_LIMITS_CLEAR", "Clear the exceeded period limits register."},
    {"FG_TRIGGERIN_DEBOUNCE", "Set the debounce time for trigger input signals."},
    {"FG_DIGIO_INPUT", "Current input signal levels of all inputs (Bitmask)."},
    {"FG_TRIGGERCAMERA_INPUT_MONITOR", "Current input signal levels of the trigger sent by the camera."},
    {"FG_TRIGGERCAMERA_GPI_MONITOR",
     "Current input signal levels of the camera's general purpose inputs (Bitmask)."},
    {"FG_TRIGGERIN_SRC", "Select the trigger input source for external trigger mode."},
    {"FG_TRIGGERIN_POLARITY", "Polarity of the trigger input signal."},
    {"FG_TRIGGERIN_DOWNSCALE", "Downscale of the trigger input signals."},
    {"FG_TRIGGERIN_DOWNSCALE_PHASE", "Select the pulse index for each downscale series."},
    {"FG_TRIGGERIN_BYPASS_SRC", "Select the trigger input source for external trigger mode."},
    {"FG_SENDSOFTWARETRIGGER", "Add pulses to trigger queue."},
    {"FG_SOFTWARETRIGGER_IS_BUSY",
     "Check if the trigger system is still processing software trigger pulses."},
    {"FG_SOFTWARETRIGGER_QUEUE_FILLLEVEL", "Number of pulses in queue which have to be processed."},
    {"FG_TRIGGERIN_STATS_PULSECOUNT", "Pulse count of input."},
    {"FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR", "Clear the input signal pulse counter."},
    {"FG_TRIGGERIN_STATS_FREQUENCY", "Current Frequency of the input pulses."},
    {"FG_TRIGGERIN_STATS_MINFREQUENCY", "The detected minimum input frequency."},
    {"FG_TRIGGERIN_STATS_MAXFREQUENCY", "The detected maximum input frequency."},
    {"FG_TRIGGERIN_STATS_MINMAXFREQUENCY_CLEAR", "Clear minimum and maximum frequency measurement."},
    {"FG_TRIGGER_MULTIPLY_PULSES",
     "Upscale i.e. duplicate each external or software generated trigger pulse with a period specified by "
     "FG_TRIGGER_FRAMESPERSEC."},
    {"FG_TRIGGERQUEUE_MODE",
     "Enable or disable the trigger queue and output frequency limitation specified by "
     "FG_TRIGGER_FRAMESPERSEC."},
    {"FG_TRIGGERQUEUE_FILLLEVEL", "Filllevel of trigger queue."},
    {"FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE", "Downscale factor of the pulse form generator input."},
    {"FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_PHASE", "Select the pulse index for each downscale series."},
    {"FG_TRIGGER_PULSEFORMGEN0_DELAY", "Delay between the input and the output."},
    {"FG_TRIGGER_PULSEFORMGEN0_WIDTH", "Signal Output Width."},
    {"FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE", "Downscale factor of the pulse form generator input."},
    {"FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_PHASE", "Select the pulse index for each downscale series."},
    {"FG_TRIGGER_PULSEFORMGEN1_DELAY", "Delay between the input and the output."},
    {"FG_TRIGGER_PULSEFORMGEN1_WIDTH", "Signal Output Width."},
    {"FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE", "Downscale factor of the pulse form generator input."},
    {"FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE_PHASE", "Select the pulse index for each downscale series."},
    {"FG_TRIGGER_PULSEFORMGEN2_DELAY", "Delay between the input and the output."},
    {"FG_TRIGGER_PULSEFORMGEN2_WIDTH", "Signal Output Width."},
    {"FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE", "Downscale factor of the pulse form generator input."},
    {"FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE_PHASE", "Select the pulse index for each downscale series."},
    {"FG_TRIGGER_PULSEFORMGEN3_DELAY", "Delay between the input and the output."},
    {"FG_TRIGGER_PULSEFORMGEN3_WIDTH", "Signal Output Width."},
    {"FG_TRIGGERCAMERA_OUT_SELECT", "Select the output source."},
    {"FG_TRIGGERCAMERA_GPO0", "Select the output source."},
    {"FG_TRIGGERCAMERA_GPO1", "Select the output source."},
    {"FG_TRIGGERCAMERA_GPO2", "Select the output source."},
    {"FG_TRIGGERCAMERA_GPO3", "Select the output source."},
    {"FG_TRIGGERCAMERA_GPO4", "Select the output source."},
    {"FG_TRIGGERCAMERA_GPO5", "Select the output source."},
    {"FG_TRIGGERCAMERA_GPO6", "Select the output source."},
    {"FG_TRIGGERCAMERA_GPO7", "Select the output source."},
    {"FG_TRIGGEROUT_SELECT0", "Select the output source. Note the differing pin allocation for each camera."},
    {"FG_TRIGGEROUT_SELECT1", "Select the output source. Note the differing pin allocation for each camera."},
    {"FG_TRIGGEROUT_SELECT2", "Select the output source. Note the differing pin allocation for each camera."},
    {"FG_TRIGGEROUT_SELECT3", "Select the output source. Note the differing pin allocation for each camera."},
    {"FG_TRIGGEROUT_SELECT4", "Select the output source. Note the differing pin allocation for each camera."},
    {"FG_TRIGGEROUT_SELECT5", "Select the output source. Note the differing pin allocation for each camera."},
    {"FG_TRIGGEROUT_SELECT6", "Select the output source. Note the differing pin allocation for each camera."},
    {"FG_TRIGGEROUT_SELECT7", "Select the output source. Note the differing pin allocation for each camera."},
    {"FG_TRIGGEROUT_STATS_SOURCE", "Select the pulse form generator which has to be analyzed."},
    {"FG_TRIGGEROUT_STATS_PULSECOUNT", "Pulse count."},
    {"FG_TRIGGEROUT_STATS_PULSECOUNT_CLEAR", "Clear pulse counter."},
    {"FG_MISSING_CAMERA_FRAME_RESPONSE", "Frame grabber received no frame for trigger pulse."},
    {"FG_MISSING_CAMERA_FRAME_RESPONSE_CLEAR", "Clear Missing Camera Frame Response Register."},
    // Line-scan cameras: line mirroring, line trigger and ExSync, shaft encoder, image trigger, flash and
    // digital output.
    {"FG_REVERSE_X", "Set mirroring for ROI in x-direction."},
    {"FG_LINETRIGGERMODE",
     "This parameter selects the operation mode for the ExSync signal generation. The source for the"
     " external trigger input can be selected via the parameters SourceA and SourceB. "
     "Grabber_Controlled: ExSync is generated periodically by the internal signal generator. "
     "ASync_Trigger: Each external trigger signal from a peripheral device is used to generate an "
     "ExSync based on the defined exposure time. Grabber_Controlled_Gated: ExSync is generated "
     "periodically by the internal signal generator during the acquisition of a frame. "
     "Extern_Trigger_Gated: An external trigger signal from a peripheral device is used to generate "
     "the ExSync during the acquisition of a frame only."},
    {"FG_EXSYNCON", "Enables or disables the ExSync output to the camera."},
    {"FG_LINETRIGGERINSRC",
     "Trigger input signal source for the ExSync generation. This signal is also interpreted as "
     "source A when using a shaft encoder. This is only relevant if the TriggerMode is set to "
     "ASync_Trigger."},
    {"FG_LINETRIGGERINPOLARITY",
     "Defines the polarity of the external input trigger signal SourceA and SourceB. It defines if "
     "the the ExSync pulse generation starts on a falling edge or on a rising edge. This is only "
     "relevant if the TriggerMode is set to ASync_Trigger."},
    {"FG_LINETRIGGERDEBOUNCING",
     "This parameter specifies the debouncing time of the input line trigger. Signals must keep the "
     "same state during the debounce time to be detected as such. Fast signal changes within the "
     "debounce time will be filtered out."},
    {"FG_LINE_DOWNSCALE",
     "Downscale factor of the trigger input signal. Specifies the number of external input trigger "
     "signals, which are needed to generate a single ExSync. This is only relevant if the "
     "TriggerMode is set to an external ASync_trigger mode."},
    {"FG_LINE_DOWNSCALEINIT",
     "Phase of the downscaling with respect to the image gate. Specifies the number of external "
     "input trigger signals, which are needed to generate the first ExSync of a frame. This is only "
     "relevant if the TriggerMode is set to ASync_Trigger_Gated."},
    {"FG_SHAFTENCODERON",
     "Switch shaft encoder filter enable switch. Specifies whether a single trigger input (off = A "
     "only) is used for the ExSync generation, or the signals A and B (on)."},
    {"FG_SHAFTENCODERMODE",
     "Select the shaft encoder mode. Filter_x1: ExSync is generated for a forward rotation of the "
     "shaft encoder in single resolution, i.e., a trigger pulse for a rising edge of "
     "LineTrgInSourceA. Filter_x2: ExSync is generated for a forward rotation of the shaft encoder "
     "in double resolution, i.e., a trigger pulse for a rising edge of LineTrgInSourceA and a rising"
     " edge of LineTrgInSourceB. Filter_x4: ExSync is generated for a forward rotation of the shaft "
     "encoder in quad resolution, i.e., a trigger pulse for a rising and a falling edge of "
     "LineTrgInSourceA and a rising and a falling edge of LineTrgInSourceB."},
    {"FG_SHAFTENCODERINSRC",
     "Trigger input signal source for the ExSync generation. This signal is also interpreted as "
     "source B when using a shaft encoder. This is only relevant if the TriggerMode is set to "
     "ASync_Trigger."},
    {"FG_SHAFTENCODERLEADING",
     "Defines the leading signal / direction for the shadt encoder. A foreward movement is defined "
     "by a rising edge of signal A before signal B if the parameter is set to Signal_AB. Source_A: "
     "Forward is defined by A before B. Source_B: Forward is defined by B before A."},
    {"FG_SHAFTENCODER_COMPENSATION_ENABLE",
     "Enables or disables the shaft encoder rollback compensation. Is relevant in case of a shaft "
     "encoder AB configuration. If switched to ON, in case of shaft encoder backward movement the "
     "operator counts how many shaft encoder steps the shaft encoder moves backwards. When the shaft"
     " encoder moves forwards again, this number of shaft encoder steps (now forward direction) is "
     "not transmitted as external trigger signals. Only after the transportation belt is back to the"
     " place where the backward movement started, the shaft encoder steps (forward direction) are "
     "transmitted as external trigger signals again. If switched to OFF, the operator simply doesn't"
     " transmit any trigger signals as long as the transportation belt moves backwards. As soon as "
     "the transport belt starts to move forwards again, the operator transmits the shaft encoder "
     "steps (forward direction) as trigger signals."},
    {"FG_SHAFTENCODER_COMPENSATION_COUNT",
     "Read or write the current compensation count. Value 0 refers to no compensation. You can reset"
     " the compensator by writing 0 to the parameter. Is based on a 20bit counter enabling a "
     "backward movement of up to 1048576 steps."},
    {"FG_LINEPERIODE",
     "Length of the ExSync period. It defines the line frequency when using the grabber controlled "
     "mode to send a trigger signal to the connected camera. Note that the value of the line period "
     "needs to be greater than the line delay."},
    {"FG_LINEEXPOSURE",
     "Length of the ExSync signal pulse. This parameter specifies the pulse width of the ExSync "
     "signal, which can be used by many cameras as externaly defined exposure time. By this it is "
     "possible to adjust the exposure time during runtime via software, even while grabbing."},
    {"FG_EXSYNCPOLARITY",
     "Polarity of the ExSync output signal. Adjusts the polarity of the ExSync signal genarator to "
     "the polarity accepted by the connected camera. Use LowActive, if the camera starts exposure on"
     " a falling edge, otherwise use HighActive."},
    {"FG_LINETRIGGERDELAY",
     "Delay of the ExSync signal with respect to the trigger input signal. Specifies the delay of "
     "the generated ExSync signal, with respect to an external trigger input. The resulting ExSync2 "
     "signal is a delayed clone of the ExSync. Polarity, period, etc. are the same as for ExSync. "
     "Note that the line delay needs to be less than the line period even for external trigger modes"
     " where the internal line period is not used."},
    {"FG_IMGTRIGGERMODE",
     "Trigger mode to the image generation. An image trigger can define the start and length of an "
     "image. FreeRun: All incoming lines received from camera are accepted. Image size is defined by"
     " ROI. ASync_External_Trigger: At the rising edge of an accepted image trigger input signal, a "
     "new frame is started and incoming lines are appended to an image up to ROI-Height. A new "
     "rising edge of the image trigger is only accepted after the current frame is finished. "
     "Gated_External_Trigger: In gated mode, the input signal active state defines the height of the"
     " resulting frame. ROI-Height is the maximum height. _Multibuffer modes can handle a certain "
     "number of lines for multiple frames of ROI size."},
    {"FG_IMGTRIGGERON", "Enable or disable the image trigger module. The off state corresponds to FreeRun."},
    {"FG_FLASHON",
     "Switch the flash signal on or off. The pulse width of the flash signal is equal to one line "
     "period. This will give a signal between the first ExSync rising edge and the following. A "
     "single Trigger is fired for a full frame. Flash Delay->Image Trigger will delay this by a "
     "given number of ExSync's."},
    {"FG_IMGTRIGGER_ASYNC_HEIGHT",
     "Total image height in lines in case of multi buffer mode. Only relevant if a Multibuffer image"
     " trigger mode is used."},
    {"FG_IMGTRIGGER_IS_BUSY",
     "Using this readonly value it is possible to check if the image trigger is busy. This means "
     "that a image is currently acquired. During this time an additional image trigger will be "
     "ignored."},
    {"FG_IMGTRIGGERINSRC",
     "Image trigger input signal source. Specifies the signal source which is used to trigger the "
     "image acquisition. This is only relevant if the Image Trigger Mode is set to Extern/Gate."},
    {"FG_IMGTRIGGERINPOLARITY", "Polarity of the image trigger input."},
    {"FG_IMGTRIGGERGATEDELAY",
     "Delay of the image gate in lines with respect to ExSync. The image trigger will be delayed by "
     "a defined number of lines."},
    {"FG_IMGTRIGGERDEBOUNCING",
     "This parameter specifies the debouncing time of the input image trigger. Signals must keep the"
     " same state during the debounce time to be detected as such. Fast signal changes within the "
     "debounce time will be filtered out."},
    {"FG_FLASH_POLARITY", "Defines the generated Flash signal polarity."},
    {"FG_STROBEPULSEDELAY",
     "Delay of the flash signal in lines with respect to the image trigger input signal with respect"
     " to ExSync."},
    {"FG_SETSOFTWARETRIGGER",
     "Turn software trigger signal on or off. With this parameter a software gate can be produced in"
     " case of an extern gated image trigger mode."},
    {"FG_DIGIO_OUTPUT",
     "Set the output values on output number 3 and 7. This is a 2 bit value. One bit for each "
     "output. Bit 0 of the parameter refers to the value at output 3, while bit 1 refers to output "
     "7."},
};

// The description of a standard parameter name; null for a name that has none (a compile-time lookup in the
// applets' constant tables, so an unknown name fails the build).
constexpr const char* standardDescription(std::string_view name) {
    // Each entry's name is turned into a string_view for an exact comparison. For example,
    // "FG_TIMEOUT" passes FG_PIXELFORMAT and FG_CXP_TRIGGER_PACKET_MODE and returns the third
    // entry's text.
    for (const StandardDescription& d : kStandardDescriptions)
        if (name == d.name)
            return d.text;
    // Reached only when no entry carries the name. Callers see null here, while a listed name with
    // an empty text returns "".
    return nullptr;
}

}  // namespace vexa::catalogue
